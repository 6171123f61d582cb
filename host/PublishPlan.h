#pragma once
// What a publish writes into the publish folder, worked out from the page as written before any file
// is touched: the page's own files (the page, the scripts and the font it loads) and the copy of
// every local file the menu links to. Two different files for one place are refused, so that
// neither can silently replace the other.

#include "boundary/HostInterface.h"

#include <filesystem>
#include <string>
#include <vector>

// An item's link to a local file and where the page expects its copy.
class CLinkedCopy {
public:
    int32_t m_nItem = 0;
    std::u16string m_strLink;
    std::filesystem::path m_source;
    // Relative to the publish folder; empty when the page keeps the link to the designer's disk.
    std::filesystem::path m_copy;
};

class CPublishPlan {
public:
    // Relative to the publish folder: "index.html" first, then what the page loads, in page order.
    std::vector<std::filesystem::path> m_PageFiles;
    std::vector<CLinkedCopy> m_LinkedCopies;
};

// strPage is the page as it will be written. Raises CHostError naming both links when two different
// files would be published in one place, or a linked file in the place of one of the page's own.
CPublishPlan PlanPublish(CExtensionInterface& object, std::u16string_view strPage);
