// The menu clipboard's bytes through LoadClipboardItems, as any program may have put them there.
#include "editor/logic/MenuBarItem.h"
#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    std::vector<CMenuBarItem> items;
    try {
        LoadClipboardItems(std::span<const uint8_t>(pData, nSize), items);
    } catch (const CArchiveException&) {
        Require(items.empty(), "refused clipboard bytes leave no items behind");
        return 0;
    }

    // What was read is copied again whole, and pasting and copying it changes none of its bytes.
    const std::vector<uint8_t> stored = StoreClipboardItems(items);
    std::vector<CMenuBarItem> reloaded;
    try {
        LoadClipboardItems(stored, reloaded);
    } catch (const CArchiveException&) {
        Require(false, "copied bytes paste again");
    }
    Require(StoreClipboardItems(reloaded) == stored, "copied bytes, pasted again, copy the same bytes");
    Require(StoreClipboardItems(ToClipboardItems(ToMenuItems(items))) == stored,
            "a pasted menu copies back to the same bytes");
    return 0;
}
