#pragma once
// The menu's body markup: one div holding the nested lists of the item tree, every line ending in
// CR LF, nesting indented by three blanks a level; "$ID$" stands for the object.

#include "model/MenuItem.h"
#include "output/PublishFolders.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Output {

std::u16string GetHtml(const std::vector<CMenuItem>& items, CFolderList& folders);

// Appends the item at nDepth (0 for the top level) and, below it, its sub-items.
void BuildMenu(const CMenuItem& item, std::u16string& strOut, int32_t nDepth, CFolderList& folders);

// "&", "<" and ">" as entities and every character above U+007F as its decimal code point reference
// (a surrogate pair as one); everything else unchanged.
std::u16string EncodeEntities(std::u16string_view strText);

// Levels below this one are indented as deep as it is.
inline constexpr int32_t g_nMaxIndentDepth = 32;

// Three blanks a level, up to g_nMaxIndentDepth levels; empty for a depth of 0 or less.
std::u16string Indent(int32_t nDepth);

// A local file link (one that begins with "file://" and has a folder part) made relative to the
// published page: its folder part becomes "./" and the publish sub-folder for its extension, where
// publishing copies the file. Sub-folder and file name are written as LinkPathPart writes them, so
// that the browser asks for the copied file's very name (an "&amp" in it would otherwise be read as
// an entity, a "%2e%2e" folder as a step out). Any other link is returned unchanged.
std::u16string GetRealURL(std::u16string_view strURL, CFolderList& folders);

// Appends a value for a double-quoted attribute: a double quote becomes "&quot;" so that no value
// can leave its attribute; nothing else changes.
void AppendAttributeValue(std::u16string& strOut, std::u16string_view strValue);

}  // namespace Output
