#pragma once
// The one reader of settings blocks and clipboard lists: one pass over the archive in block order,
// handing each record on as it comes, with the depth limit and the claimed-count checks in one place.

#include "model/BlockFormat.h"
#include "model/StyleSettings.h"

#include <algorithm>
#include <string>
#include <vector>

// Receives the records of an item list in depth-first pre-order, as a sink of ReadItemRecords:
//   BeginList(nDepth, nCount)  a list of nCount > 0 records at level nDepth begins: the top list, or a
//                              record's child list right after the record's fields;
//   EmptyList(nDepth)          the same for a list without records, which has no end of its own;
//   Record(nDepth) -> fields&  where the next record of the innermost open list is read into;
//   EndList()                  the innermost list has had all its records.
// Records are read straight into the sink's own fields, so that a tree is built without copies.
// nTopDepth: the level of the list's records, 1 for the children of one item read on its own.
template <ERecordKind eKind, class TSink> void ReadItemRecords(CArchive& ar, TSink& sink, int nTopDepth = 0);

// A list of items with their subtrees read into items, which it overwrites: existing items are
// reloaded in place, surplus ones dropped, missing ones appended as their records are read, so that
// memory follows the records actually read rather than the count claimed.
template <ERecordKind eKind, class TItem> void ReadItemTree(CArchive& ar, std::vector<TItem>& items, int nTopDepth = 0);

// A whole block, field by field in block order: Header, Items, Tail, BreakpointEntries.
class CBlockReader {
public:
    explicit CBlockReader(CArchive& ar) : m_Ar(ar) {}

    CBlockHeader Header();
    template <class TSink> void Items(TSink& sink) { ReadItemRecords<ERecordKind::item>(m_Ar, sink); }
    template <class TItem> void ItemTree(std::vector<TItem>& items) { ReadItemTree<ERecordKind::item>(m_Ar, items); }
    void Tail(CStyleSettings& style, CReservedSettings& reserved);
    // Calls add(key, value) for each entry; a block of a version without entries has none to read.
    template <class TAdd> void BreakpointEntries(const CBlockHeader& header, TAdd&& add);

private:
    CArchive& m_Ar;
};

// ---- implementation ----

namespace BlockReading {
[[noreturn]] void ThrowTooDeep(uint64_t nCountOffset);

// Reads a list's count, refusing one the bytes cannot hold and any records below the deepest level.
inline uint64_t ReadListCount(CArchive& ar, uint64_t nMinRecordBytes, int nDepth)
{
    if (nDepth < g_nMaxMenuDepth) [[likely]]
        return ar.ReadCount(nMinRecordBytes);
    const uint64_t nCountOffset = ar.GetPosition();
    const uint64_t nCount = ar.ReadCount(nMinRecordBytes);
    if (nCount > 0)
        ThrowTooDeep(nCountOffset);
    return nCount;
}
}  // namespace BlockReading

template <ERecordKind eKind, class TSink> void ReadItemRecords(CArchive& ar, TSink& sink, int nTopDepth)
{
    // Records still to come in each open list: the stack stands in for recursion, so that no depth
    // the limit allows weighs on the call stack.
    std::vector<uint64_t> remaining;
    // Most lists are a leaf's empty one: those open and close without a place on the stack.
    auto openList = [&](int nDepth) {
        const uint64_t nCount = BlockReading::ReadListCount(ar, MinRecordBytes(eKind), nDepth);
        if (nCount == 0) {
            sink.EmptyList(nDepth);
            return;
        }
        sink.BeginList(nDepth, nCount);
        remaining.push_back(nCount);
    };
    openList(nTopDepth);
    while (!remaining.empty()) {
        if (remaining.back() == 0) {
            remaining.pop_back();
            sink.EndList();
            continue;
        }
        --remaining.back();
        const int nDepth = nTopDepth + static_cast<int>(remaining.size()) - 1;
        ReadRecordFields<eKind>(ar, sink.Record(nDepth));
        openList(nDepth + 1);
    }
}

namespace BlockReading {

// Every nested list may claim nearly all the bytes that remain, so reserving the whole claim at each
// level would ask for the block's size a thousand times over. Up to this many items a list gets its
// room at once (a thousand levels of it stay within a few MiB); beyond, it grows as its records load.
inline constexpr uint64_t g_nMaxReservedItems = 256;

template <class TItem> class CTreeSink {
public:
    explicit CTreeSink(std::vector<TItem>& top) : m_Top(top) {}

    void BeginList(int, uint64_t nCount)
    {
        std::vector<TItem>& list = OpeningList();
        if (list.size() > nCount)
            list.resize(static_cast<size_t>(nCount));
        list.reserve(static_cast<size_t>(std::min(nCount, g_nMaxReservedItems)));
        m_Lists.push_back({&list, 0});
    }
    void EmptyList(int) { OpeningList().clear(); }
    TItem& Record(int)
    {
        COpenList& open = m_Lists.back();
        if (open.nNext == open.pList->size())
            open.pList->emplace_back();
        m_pLast = &(*open.pList)[open.nNext++];
        return *m_pLast;
    }
    void EndList() { m_Lists.pop_back(); }

private:
    std::vector<TItem>& OpeningList() { return m_Lists.empty() ? m_Top : m_pLast->m_Children; }

    struct COpenList {
        std::vector<TItem>* pList;
        size_t nNext;
    };
    std::vector<TItem>& m_Top;
    std::vector<COpenList> m_Lists;
    TItem* m_pLast = nullptr;  // the record just read, whose child list opens next
};

}  // namespace BlockReading

template <ERecordKind eKind, class TItem> void ReadItemTree(CArchive& ar, std::vector<TItem>& items, int nTopDepth)
{
    BlockReading::CTreeSink<TItem> sink(items);
    ReadItemRecords<eKind>(ar, sink, nTopDepth);
}

template <class TAdd> void CBlockReader::BreakpointEntries(const CBlockHeader& header, TAdd&& add)
{
    if (!HasBreakpointEntries(header.m_nVersion))
        return;
    const uint64_t nEntries = m_Ar.ReadCount(g_nMinBreakpointEntryBytes);
    for (uint64_t i = 0; i < nEntries; ++i) {
        std::u16string strKey = m_Ar.ReadString();
        add(std::move(strKey), m_Ar.ReadString());
    }
}
