#pragma once
// The one writer of settings blocks and clipboard lists, through an archive in block order. A menu
// that arrives item by item, whose list lengths are known only at their ends, is written by
// CBlockBuilder (BlockBuilder.h), which hands its header, tail and entries to this writer.

#include "model/BlockFormat.h"
#include "model/StyleSettings.h"

#include <vector>

// The records of a list whose count is written, each with its child count and then its children.
template <ERecordKind eKind, class TItem> void WriteItemRecords(CArchive& ar, const std::vector<TItem>& items)
{
    for (const TItem& item : items) {
        WriteRecord<eKind, true>(ar, item, item.m_Children.size());
        if (!item.m_Children.empty())
            WriteItemRecords<eKind>(ar, item.m_Children);
    }
}

// A list of items with their subtrees: the count, then each item's record followed by its child list.
template <ERecordKind eKind, class TItem> void WriteItemTree(CArchive& ar, const std::vector<TItem>& items)
{
    ar.WriteCount(items.size());
    WriteItemRecords<eKind>(ar, items);
}

// A whole block, field by field in block order: Header, ItemTree, Tail, BreakpointEntries.
class CBlockWriter {
public:
    explicit CBlockWriter(CArchive& ar) : m_Ar(ar) {}

    // Always the current version.
    void Header(int32_t nID);
    template <class TItem> void ItemTree(const std::vector<TItem>& items)
    {
        WriteItemTree<ERecordKind::item>(m_Ar, items);
    }
    void Tail(const CStyleSettings& style, const CReservedSettings& reserved);
    // Any range of key/value pairs of strings, in its own order.
    template <class TEntries> void BreakpointEntries(const TEntries& entries)
    {
        m_Ar.WriteCount(entries.size());
        for (const auto& [strKey, strValue] : entries) {
            m_Ar.WriteString(strKey);
            m_Ar.WriteString(strValue);
        }
    }

private:
    CArchive& m_Ar;
};
