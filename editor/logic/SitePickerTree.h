#pragma once
// What the page picker shows of the site structure: the root entry "Web Site", then the folders and
// pages in document order, each below its parent; an element of another tag is left out with all
// below it. The entries come in pre-order, the order in which the picker also searches them. The
// walk uses no recursion, so a structure of any depth is safe; below g_nMaxPickerDepth levels of
// folders and pages nothing more is shown, which no real site comes near.

#include "site/SiteStructure.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The picker's images.
constexpr int g_nSiteImage = 0;
constexpr int g_nPageImage = 1;
constexpr int g_nFolderImage = 2;

constexpr size_t g_nMaxPickerDepth = 256;
constexpr size_t g_nNoParent = static_cast<size_t>(-1);

// The text that the item dialog shows while no page is chosen; the picker treats it as no name.
inline constexpr std::u16string_view g_strNoPageChosen = u"Click 'Select' to choose a page";

struct CPickerEntry {
    CXmlElement* pElement;  // null for the root entry
    size_t nParent;         // the parent's index; g_nNoParent for the root entry
    int nImage;
    std::u16string_view strText;  // the element's "name", kept by the document
};

// The root entry first. The tags of the elements visited are lower-cased in the document itself.
std::vector<CPickerEntry> BuildPickerEntries(CXmlDocument& document);

bool IsFolderElement(const CXmlElement& element);

// The first entry in pre-order whose text equals strText without regard to letter case, the root
// entry included; g_nNoParent when none does or strText is empty.
size_t FindPickerEntry(const std::vector<CPickerEntry>& entries, std::u16string_view strText);

// True when the picker opens at the folder expanded last rather than at a page to preselect.
bool OpensAtLastExpanded(std::u16string_view strPageName);
