#pragma once
// The one writer of settings blocks and clipboard lists, through an archive in block order. A menu
// that arrives item by item, whose list lengths are known only at their ends, is written by
// CBlockBuilder (BlockBuilder.h), which hands its header, tail and entries to this writer.

#include "model/BlockFormat.h"
#include "model/StyleSettings.h"

#include <vector>

// The records of a list whose count is written, each with its child count and then its children,
// from pOut on in the archive's span that ends at pEnd; gives back where they end. A record goes in
// straight when the span has room for any record of short texts; otherwise, and for a record with a
// long text, it goes through the archive, and the span is taken up again after it.
template <ERecordKind eKind, class TItem>
uint8_t* PutItemRecords(CArchive& ar, const std::vector<TItem>& items, uint8_t* pOut, uint8_t*& pEnd)
{
    uint8_t* pSpanEnd = pEnd;  // a local that no byte written can alias
    for (const TItem& item : items) {
        const size_t nChildren = item.m_Children.size();
        uint8_t* pNext = static_cast<size_t>(pSpanEnd - pOut) >= g_nMaxShortRecordBytes
                             ? PutShortRecord<eKind>(pOut, item, nChildren)
                             : nullptr;
        if (!pNext) [[unlikely]] {
            ar.EndSpan(pOut);
            WriteRecord<eKind, true>(ar, item, nChildren);
            pNext = ar.BeginSpan(g_nMaxShortRecordBytes);
            if (!pNext)
                pNext = ar.BeginSpan(0);
            pSpanEnd = ar.SpanEnd();
        }
        pOut = pNext;
        if (nChildren != 0)
            pOut = PutItemRecords<eKind>(ar, item.m_Children, pOut, pSpanEnd);
    }
    pEnd = pSpanEnd;
    return pOut;
}

template <ERecordKind eKind, class TItem> void WriteItemRecords(CArchive& ar, const std::vector<TItem>& items)
{
    uint8_t* pOut = ar.BeginSpan(0);
    uint8_t* pEnd = ar.SpanEnd();
    ar.EndSpan(PutItemRecords<eKind>(ar, items, pOut, pEnd));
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
