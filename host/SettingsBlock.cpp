/*
 * Parses a settings block strictly in stored order and can write one back with a changed
 * breakpoint map. The visitor overload does the parsing; the other overload wraps it with a
 * visitor that collects the items. While reading, it records where the item list and the
 * breakpoint map lie, and WithBreakpointEntry relies on the latter offset to keep the bytes before
 * the map as they are.
 */
#include "SettingsBlock.h"

#include "Archive.h"

#include <algorithm>

namespace {

constexpr uint64_t kMinRecordBytes = 11;

class CCollectingVisitor : public CBlockItemVisitor {
public:
    explicit CCollectingVisitor(std::vector<CBlockItem>& items) : m_Items(items) {}
    void Item(const CBlockItem& item) override { m_Items.push_back(item); }

private:
    std::vector<CBlockItem>& m_Items;
};

// Items nested as deep as the block says, walked with an explicit stack of remaining sibling counts.
void ReadItems(CArchive& ar, CBlockItemVisitor& visitor)
{
    // The back of the stack counts the siblings still to read in the innermost open list. For two
    // top-level items, the first with one child, it goes {2}, {1,1}, {1,0,0}, then back to {1}.
    std::vector<uint64_t> remaining{ar.ReadCount(kMinRecordBytes)};
    CBlockItem item;
    while (!remaining.empty()) {
        if (remaining.back() == 0) {
            remaining.pop_back();
            continue;
        }
        --remaining.back();
        // Taken before the item's own child count is pushed: with only the top-level count on the
        // stack the depth is 0.
        item.m_nDepth = static_cast<int>(remaining.size()) - 1;
        ar.ReadString(item.m_strText);
        ar.ReadString(item.m_strURL);
        ar.ReadString(item.m_strTarget);
        ar.ReadString(item.m_strIcon);
        ar.ReadString(item.m_strName);
        ar >> item.m_bExpanded;
        item.m_nChildren = ar.ReadCount(kMinRecordBytes);
        visitor.Item(item);
        // A leaf pushes 0, which the next turn pops again.
        remaining.push_back(item.m_nChildren);
    }
}

}  // namespace

CBlockSettings ReadSettingsBlock(std::span<const uint8_t> block)
{
    std::vector<CBlockItem> items;
    CCollectingVisitor collect(items);
    CBlockSettings settings = ReadSettingsBlock(block, collect);
    settings.m_Items = std::move(items);
    return settings;
}

CBlockSettings ReadSettingsBlock(std::span<const uint8_t> block, CBlockItemVisitor& visitor)
{
    CArchive ar(block);
    CBlockSettings settings;
    ar >> settings.m_nVersion >> settings.m_nID;
    // Noted before the count is read, so the range covers the count as well as the records.
    settings.m_nItemsBegin = ar.GetPosition();
    ReadItems(ar, visitor);
    settings.m_nItemsEnd = ar.GetPosition();
    settings.m_strFontName = ar.ReadString();
    ar >> settings.m_nFontSize >> settings.m_nReserved1;
    ar >> settings.m_crText >> settings.m_crTextHover >> settings.m_crBackground >> settings.m_crBackgroundHover;
    ar >> settings.m_nFontStyle >> settings.m_nReserved2;
    ar >> settings.m_nPaddingLeft >> settings.m_nPaddingTop >> settings.m_nPaddingRight >> settings.m_nPaddingBottom;
    settings.m_strReserved = ar.ReadString();
    settings.m_strBackText = ar.ReadString();
    ar >> settings.m_nReserved3 >> settings.m_crReserved;
    // Set before the version test, so it is valid for blocks without a map too.
    settings.m_nBreakpointsOffset = static_cast<size_t>(ar.GetPosition());
    if (settings.m_nVersion > 100) {
        const uint64_t nEntries = ar.ReadCount(2);
        for (uint64_t i = 0; i < nEntries; ++i) {
            // The key is read in a statement of its own because C++ leaves the order of evaluating
            // call arguments open; two reads inside one call could swap key and value.
            std::u16string strKey = ar.ReadString();
            settings.m_Breakpoints.emplace_back(std::move(strKey), ar.ReadString());
        }
    }
    return settings;
}

std::vector<uint8_t> WithBreakpointEntry(std::span<const uint8_t> block, std::u16string_view strKey,
                                         std::u16string_view strValue)
{
    CBlockSettings settings = ReadSettingsBlock(block);
    auto& entries = settings.m_Breakpoints;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == strKey; });
    if (it != entries.end())
        it->second = strValue;
    else
        entries.emplace_back(strKey, strValue);
    // Copies the bytes before the map unchanged; only the map is written anew, its entries in
    // their old order and a new key last.
    std::vector<uint8_t> bytes(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(settings.m_nBreakpointsOffset));
    CArchive ar(bytes);
    ar.WriteCount(entries.size());
    for (const auto& [strEntryKey, strEntryValue] : entries) {
        ar.WriteString(strEntryKey);
        ar.WriteString(strEntryValue);
    }
    ar.Flush();
    return bytes;
}
