#pragma once
// A settings block for a menu that arrives item by item (vantra's JSON and HTML imports): items in
// depth-first pre-order written straight into memory, each list's count filled in when the list
// ends, then the header, the tail and the entries through CBlockWriter.

#include "boundary/Archive.h"
#include "model/SettingsBlock.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

class CBlockBuilder {
public:
    // nExpectedBytes: room to hold from the start, so that a large menu is not copied as it grows.
    explicit CBlockBuilder(size_t nExpectedBytes = 0);

    // The fields of an item; its children follow until the matching EndItem.
    void BeginItem(std::u16string_view strText, std::u16string_view strURL, std::u16string_view strTarget,
                   std::u16string_view strIcon, std::u16string_view strName, int32_t bExpanded);
    void EndItem();

    // The same record a field at a time, for a reader that writes the fields as they come: OpenItem,
    // the five texts and the flag in block order, BeginChildren, the children, then EndItem.
    void OpenItem();
    void Text(std::u16string_view strValue);
    // Room for a text of at most nMaxUnits units, which the caller writes as UTF-16 little-endian at
    // the place returned; EndText then takes how many it wrote.
    uint8_t* BeginText(size_t nMaxUnits);
    void EndText(size_t nUnits);
    void Flag(int32_t bExpanded);
    void BeginChildren();
    // Where the next field goes, for ReplaceEmptyText and ReplaceFlag.
    size_t Used() const { return m_nUsed; }
    // For a reader that writes many fields in a row through a place held in its own locals, which its
    // byte stores then need not reload from here: that place, the end of the room after it, more room
    // there, and the place handed back before any other call.
    uint8_t* WriteAt() { return m_Bytes.data() + m_nUsed; }
    uint8_t* RoomEnd() { return m_Bytes.data() + m_Bytes.size(); }
    void MakeRoom(size_t nBytes) { Room(nBytes); }
    void WrittenUpTo(const uint8_t* pAt) { m_nUsed = static_cast<size_t>(pAt - m_Bytes.data()); }
    // A field written earlier at nAt given its value after all, for fields that come out of block
    // order; what follows an empty text moves up to make room.
    void ReplaceEmptyText(size_t nAt, std::u16string_view strValue);
    void ReplaceFlag(size_t nAt, int32_t bExpanded);

    // Item records already in block form, such as a new object's sample menu, as the top level.
    void TopLevelRecords(std::span<const uint8_t> list);

    // The whole block: the items written so far and the settings after them (the identifier, style,
    // reserved values and breakpoint entries of settings; its m_Items are not read).
    std::vector<uint8_t> Finish(const CBlockSettings& settings);

private:
    struct COpenList {
        size_t nCountAt;
        uint64_t nCount;
    };
    static size_t TextHeaderBytes(uint64_t nLength);
    static void PutTextHeader(uint8_t* pOut, uint64_t nLength);
    static void PutText(uint8_t* pOut, std::u16string_view strValue);
    uint8_t* Room(size_t nBytes);
    void Lengthen(size_t nBytes);
    void Append(const void* pData, size_t nBytes);
    void Int(uint32_t nValue);
    void OpenList(uint64_t nCount);
    void CloseList();

    [[noreturn]] static void ThrowMisuse(const char* pszWhat);
    void CloseLongList(const COpenList& list);
    void EndTextSlow(size_t nUnits);

    std::vector<uint8_t> m_Bytes;  // longer than what is written: the block is its first m_nUsed bytes
    size_t m_nUsed = 0;
    std::vector<COpenList> m_OpenLists;
    size_t m_nTextHeaderBytes = 0;  // held by BeginText for the text being written
};

// ---- implementation ----
// Fast path for bench/MenuDataBench.cpp import_over_load (at most 3): the fields of an item written
// a few million times over, in line.

inline uint8_t* CBlockBuilder::Room(size_t nBytes)
{
    if (m_Bytes.size() - m_nUsed < nBytes) [[unlikely]]
        Lengthen(nBytes);
    return m_Bytes.data() + m_nUsed;
}

inline void CBlockBuilder::Int(uint32_t nValue)
{
    uint8_t* pOut = Room(4);
    for (size_t i = 0; i < 4; ++i)
        pOut[i] = static_cast<uint8_t>(nValue >> (8 * i));
    m_nUsed += 4;
}

inline void CBlockBuilder::Flag(int32_t bExpanded)
{
    Int(static_cast<uint32_t>(bExpanded));
}

inline void CBlockBuilder::OpenItem()
{
    if (m_OpenLists.empty()) [[unlikely]]
        ThrowMisuse("CBlockBuilder::OpenItem after the top level was given whole");
    ++m_OpenLists.back().nCount;
}

// A text's header is the marker and its length in the shortest form that holds it.
inline size_t CBlockBuilder::TextHeaderBytes(uint64_t nLength)
{
    if (nLength < 0xFF)
        return 4;
    if (nLength < 0xFFFE)
        return 6;
    return nLength < 0xFFFFFFFF ? 10 : 18;
}

// The header is held at the size the longest text needs; a shorter one moves the characters down.
inline uint8_t* CBlockBuilder::BeginText(size_t nMaxUnits)
{
    m_nTextHeaderBytes = TextHeaderBytes(nMaxUnits);
    return Room(m_nTextHeaderBytes + 2 * nMaxUnits) + m_nTextHeaderBytes;
}

inline void CBlockBuilder::EndText(size_t nUnits)
{
    if (nUnits >= 0xFF || m_nTextHeaderBytes != 4) [[unlikely]] {
        EndTextSlow(nUnits);
        return;
    }
    CArchive::PutShortStringHeader(m_Bytes.data() + m_nUsed, nUnits);
    m_nUsed += 4 + 2 * nUnits;
}

// A list's count takes its short form until the list ends.
inline void CBlockBuilder::OpenList(uint64_t nCount)
{
    m_OpenLists.push_back({m_nUsed, nCount});
    Room(2);
    m_nUsed += 2;
}

inline void CBlockBuilder::BeginChildren()
{
    OpenList(0);
}

inline void CBlockBuilder::CloseList()
{
    const COpenList list = m_OpenLists.back();
    m_OpenLists.pop_back();
    if (list.nCount >= 0xFFFF) [[unlikely]] {
        CloseLongList(list);
        return;
    }
    uint8_t* pCount = m_Bytes.data() + list.nCountAt;
    pCount[0] = static_cast<uint8_t>(list.nCount);
    pCount[1] = static_cast<uint8_t>(list.nCount >> 8);
}

inline void CBlockBuilder::EndItem()
{
    if (m_OpenLists.size() < 2) [[unlikely]]
        ThrowMisuse("CBlockBuilder::EndItem without an item");
    CloseList();
}
