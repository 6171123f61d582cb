// The object's settings block as the host hands it to Serialize when it opens a project, and as
// vantra export reads it.
#include "extension/CorvaneExtension.h"
#include "fuzz/FuzzChecks.h"
#include "host/menudata/MenuJson.h"
#include "tests/support/ExportOutcome.h"

namespace {

void CollectURLs(const std::vector<CMenuItem>& items, std::vector<std::u16string>& urls)
{
    for (const CMenuItem& item : items) {
        urls.push_back(item.m_strURL.ToString());
        CollectURLs(item.m_Children, urls);
    }
}

// The host numbers links over the tree in pre-order; the slots must agree with the tree just read.
void RequireLinkNumbering(CCorvaneExtension& object)
{
    std::vector<std::u16string> urls;
    CollectURLs(object.GetMenuItems(), urls);
    Require(object.GetURLCount() == static_cast<int32_t>(urls.size()), "GetURLCount counts every item");
    for (size_t i = 0; i < urls.size(); ++i)
        Require(object.GetURL(static_cast<int32_t>(i)) == urls[i], "GetURL(n) is the link of item n");
    Require(object.GetURL(static_cast<int32_t>(urls.size())).empty(), "GetURL past the last item is empty");
    Require(object.GetURL(-1).empty(), "GetURL(-1) is empty");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CCorvaneExtension object;
    LoadBytes(object, {pData, nSize});
    // Refused or not, the object holds what it read and stays whole: it numbers and stores soundly.
    RequireLinkNumbering(object);
    RequireStableRoundTrip(object);
    // The export's reader of the items' bytes decides nothing: CBlockReader alone gives the same.
    Require(ExportOutcome({pData, nSize}, true) == ExportOutcome({pData, nSize}, false),
            "the export reads the items as CBlockReader does");
    return 0;
}
