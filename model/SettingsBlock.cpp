/*
 * Reads a settings block front to back into a CBlockSettings, and rebuilds a block with one
 * breakpoint entry changed. Item records pass from the reader through CRecordSink to a visitor;
 * the overload without a visitor collects them in a vector. The rewrite depends on the map's
 * offset noted during the read.
 */
#include "model/SettingsBlock.h"

#include "model/BlockReader.h"
#include "model/BlockWriter.h"

#include <algorithm>

namespace {

class CCollectingVisitor : public CItemRecordVisitor {
public:
    explicit CCollectingVisitor(std::vector<CItemRecord>& items) : m_Items(items) {}
    void Item(const CItemRecord& item) override { m_Items.push_back(item); }

private:
    std::vector<CItemRecord>& m_Items;
};

// Hands each record to the visitor once its child count is known, that is when its child list begins.
class CRecordSink {
public:
    explicit CRecordSink(CItemRecordVisitor& visitor) : m_Visitor(visitor) {}

    void BeginList(int nDepth, uint64_t nCount)
    {
        // No item owns the top list, so there is no record to hand over yet.
        if (nDepth == 0)
            return;  // the top list
        // A list at depth n holds the children of an item at depth n - 1: a list of 3 at depth 1
        // reports an item of depth 0 with 3 children.
        m_Record.m_nDepth = nDepth - 1;
        m_Record.m_nChildren = nCount;
        m_Visitor.Item(m_Record);
    }
    // An item without children is handed over here, with a count of 0.
    void EmptyList(int nDepth) { BeginList(nDepth, 0); }
    // One record serves every depth, because an item is handed over before its first child's
    // fields overwrite it.
    CItemRecord& Record(int) { return m_Record; }
    void EndList() {}

private:
    CItemRecordVisitor& m_Visitor;
    CItemRecord m_Record;
};

}  // namespace

CBlockSettings ReadSettingsBlock(std::span<const uint8_t> block)
{
    std::vector<CItemRecord> items;
    CCollectingVisitor collect(items);
    CBlockSettings settings = ReadSettingsBlock(block, collect);
    settings.m_Items = std::move(items);
    return settings;
}

CBlockSettings ReadSettingsBlock(std::span<const uint8_t> block, CItemRecordVisitor& visitor)
{
    CArchive ar(block);
    CBlockReader reader(ar);
    CBlockSettings settings;
    const CBlockHeader header = reader.Header();
    settings.m_nVersion = header.m_nVersion;
    settings.m_nID = header.m_nID;
    // Positions are taken between the reader's calls, so the calls must keep this order.
    settings.m_nItemsBegin = ar.GetPosition();
    CRecordSink sink(visitor);
    reader.Items(sink);
    settings.m_nItemsEnd = ar.GetPosition();
    reader.Tail(settings.m_Style, settings.m_Reserved);
    settings.m_nBreakpointsOffset = static_cast<size_t>(ar.GetPosition());
    reader.BreakpointEntries(header, [&](std::u16string strKey, std::u16string strValue) {
        settings.m_Breakpoints.emplace_back(std::move(strKey), std::move(strValue));
    });
    return settings;
}

std::vector<uint8_t> WithBreakpointEntry(std::span<const uint8_t> block, std::u16string_view strKey,
                                         std::u16string_view strValue)
{
    CBlockSettings settings = ReadSettingsBlock(block);
    auto& entries = settings.m_Breakpoints;
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == strKey; });
    // A replaced entry keeps its place in the map; a new one goes last.
    if (it != entries.end())
        it->second = strValue;
    else
        entries.emplace_back(strKey, strValue);
    // The bytes before the map, old header included, are kept as they are.
    std::vector<uint8_t> bytes(block.begin(),
                               block.begin() + static_cast<std::ptrdiff_t>(settings.m_nBreakpointsOffset));
    CArchive ar(bytes);
    CBlockWriter writer(ar);
    writer.BreakpointEntries(entries);
    ar.Flush();
    return bytes;
}
