// One item record through CMenuItem::Serialize, as the settings block and the clipboard carry it.
#include "fuzz/FuzzChecks.h"
#include "model/MenuItem.h"

namespace {

// An item with children of its own, so that loading over it reuses, drops and adds children.
CMenuItem UsedItem()
{
    CMenuItem item;
    item.m_strText = u"old";
    item.m_strURL = u"old.html";
    item.m_bExpanded = 0;
    item.m_Children.resize(3);
    item.m_Children[1].m_strIcon = u"star";
    item.m_Children[1].m_Children.resize(2);
    return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::span<const uint8_t> input(pData, nSize);
    CMenuItem fresh;
    const ELoadResult result = LoadBytes(fresh, input);
    RequireStableRoundTrip(fresh);

    // A record loaded over an existing item reproduces it exactly: nothing of the old item stays.
    CMenuItem reused = UsedItem();
    Require(LoadBytes(reused, input) == result, "loading over a used item reads as far as into a new one");
    if (result != ELoadResult::refused)
        Require(StoredBytes(reused) == StoredBytes(fresh), "a record loaded over a used item leaves nothing old");
    return 0;
}
