#pragma once
// What the page needs beyond markup and style rules: the client script's tag, the call that starts
// the menu, the support files the host supplies and the font family to make available.

#include "model/MenuItem.h"
#include "output/PublishFolders.h"

#include <string>
#include <string_view>
#include <vector>

namespace Output {

inline constexpr std::u16string_view g_strClientScript = u"cv.vantramenu.js";
inline constexpr std::u16string_view g_strJQuery = u"jquery-1.11.1.min.js";
inline constexpr std::u16string_view g_strIconFont = u"fontawesome-webfont.ttf";

// The script tag, in the publish sub-folder of script files when the host maps one.
std::u16string GetHeaderHtml(CFolderList& folders);

// The start call with the back text as a script string whose value is exactly the back text.
std::u16string GetDocumentReadyScript(std::u16string_view strBackText);

// The back text between single quotes: backslash, apostrophe, line breaks and other control
// characters as script escapes, and "<" and ">" as \u003C and \u003E so that nothing in it can end
// the script element or open markup there. Everything else, letters of any script included, stays.
void AppendScriptStringContent(std::u16string& strOut, std::u16string_view strText);

// jQuery, and the icon font when any item at any depth has an icon.
void IncludeResource(const std::vector<CMenuItem>& items, std::vector<std::u16string>& resources);

void IncludeFonts(std::u16string_view strFontName, std::vector<std::u16string>& fonts);

// Appends the value unless an element equal to it (with case) is there already.
void AddUnique(std::vector<std::u16string>& values, std::u16string_view strValue);

}  // namespace Output
