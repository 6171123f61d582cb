#pragma once
// After publishing: the local files the menu links to ("file://" links) that the page cannot reach,
// because no copy lies in the publish folder where the markup points (the source is missing or
// unreadable, the copy failed) or the markup keeps the link to the designer's own disk.

#include "HostInterface.h"

#include <filesystem>
#include <string>
#include <vector>

class CUnpublishedFile {
public:
    int32_t m_nItem = 0;     // the item's link number
    std::u16string m_strLink;
};

// strMarkup is the module's markup: its anchors stand in item order, one for each item.
std::vector<CUnpublishedFile> FindUnpublishedFiles(CExtensionInterface& object, std::u16string_view strMarkup,
                                                   const std::filesystem::path& folder);
