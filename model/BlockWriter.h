#pragma once
// The one writer of settings blocks and clipboard lists, through an archive in block order. A menu
// that arrives item by item, whose list lengths are known only at their ends, is written by
// CBlockBuilder (BlockBuilder.h), which hands its header, tail and entries to this writer.

#include "model/BlockFormat.h"
#include "model/StyleSettings.h"

#include <vector>

// Where a writer of records stands in the archive's span: the next byte and the end of the room.
class CRecordSpan {
public:
    uint8_t* m_pOut;
    uint8_t* m_pEnd;
};

// The span taken up again from pOut, with room for any record of short texts where the buffer has it
// (one that would have to grow for it gives what it has). Out of line, as is the record that goes
// through the archive, so that the straight path keeps its registers.
[[gnu::noinline]] inline CRecordSpan TakeUpSpan(CArchive& ar, uint8_t* pOut)
{
    ar.EndSpan(pOut);
    uint8_t* pNext = ar.BeginSpan(g_nMaxShortRecordBytes);
    if (!pNext)
        pNext = ar.BeginSpan(0);
    return {pNext, ar.SpanEnd()};
}

template <ERecordKind eKind, class TItem>
[[gnu::noinline]] CRecordSpan WriteRecordThroughArchive(CArchive& ar, uint8_t* pOut, const TItem& item,
                                                        uint64_t nChildren)
{
    ar.EndSpan(pOut);
    WriteRecord<eKind, true>(ar, item, nChildren);
    return TakeUpSpan(ar, ar.BeginSpan(0));
}

template <class TItem>
using PutItemRecordsFunction = CRecordSpan (*)(CArchive&, const std::vector<TItem>&, CRecordSpan);

// The records of a list whose count is written, each with its child count and then its children
// (through pfnChildren), from where the span stands; gives back where they end. A record goes in
// straight when the span has room for any record of short texts and its texts are short; otherwise
// through the archive. Fast path for bench/ModelBench.cpp store_reused_over_memcpy and
// store_new_over_memcpy_new, in cache (NAME_1e4_over_1e6, at most 2).
template <ERecordKind eKind, bool bWideMoves, class TItem>
[[gnu::always_inline]] inline CRecordSpan PutItemRecordsWith(CArchive& ar, const std::vector<TItem>& items,
                                                             CRecordSpan span,
                                                             PutItemRecordsFunction<TItem> pfnChildren)
{
    for (const TItem& item : items) {
        const size_t nChildren = item.m_Children.size();
        if (static_cast<size_t>(span.m_pEnd - span.m_pOut) < g_nMaxShortRecordBytes) [[unlikely]]
            span = TakeUpSpan(ar, span.m_pOut);
        uint8_t* pNext = static_cast<size_t>(span.m_pEnd - span.m_pOut) >= g_nMaxShortRecordBytes
                             ? PutShortRecord<eKind, bWideMoves>(span.m_pOut, item, nChildren)
                             : nullptr;
        if (pNext) [[likely]]
            span.m_pOut = pNext;
        else
            span = WriteRecordThroughArchive<eKind>(ar, span.m_pOut, item, nChildren);
        if (nChildren != 0)
            span = pfnChildren(ar, item.m_Children, span);
    }
    return span;
}

template <ERecordKind eKind, class TItem>
CRecordSpan PutItemRecords(CArchive& ar, const std::vector<TItem>& items, CRecordSpan span)
{
    return PutItemRecordsWith<eKind, false>(ar, items, span, &PutItemRecords<eKind, TItem>);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define VANTRA_WIDE_BLOCK_COPIES 1
// The same for a processor with AVX2, whose 32-byte moves copy a text's blocks in half the moves.
template <ERecordKind eKind, class TItem>
[[gnu::target("avx2")]] CRecordSpan PutItemRecordsWide(CArchive& ar, const std::vector<TItem>& items, CRecordSpan span)
{
    return PutItemRecordsWith<eKind, true>(ar, items, span, &PutItemRecordsWide<eKind, TItem>);
}
#else
#define VANTRA_WIDE_BLOCK_COPIES 0
#endif

// Whether the records go through PutItemRecordsWide: where the processor has AVX2, unless the
// environment sets VANTRA_BASELINE_BLOCK_COPIES (so that tests can run the baseline writer too).
bool UseWideBlockCopies();

template <ERecordKind eKind, class TItem> void WriteItemRecords(CArchive& ar, const std::vector<TItem>& items)
{
    const CRecordSpan span{ar.BeginSpan(0), ar.SpanEnd()};
#if VANTRA_WIDE_BLOCK_COPIES
    if (UseWideBlockCopies()) {
        ar.EndSpan(PutItemRecordsWide<eKind>(ar, items, span).m_pOut);
        return;
    }
#endif
    ar.EndSpan(PutItemRecords<eKind>(ar, items, span).m_pOut);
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
