#pragma once
// Fast path for bench/MenuDataBench.cpp export_over_store (at most 3): the item records of a block
// read straight from its bytes, for a reader that only looks at the texts where they lie. A record
// whose five texts are short UTF-16 strings, nearly every record of a menu, is read with one bounds
// check; any other form is read with a check per field. What this reader does not take (an 8-bit
// text, a count the bytes cannot hold, a list below the deepest level, a block cut short) it hands
// back unread, and the caller reads the block with CBlockReader, which gives the same records or
// the refusal: this reader accepts no block that CBlockReader refuses.

#include "model/BlockFormat.h"

#include <cstdint>
#include <cstring>
#include <vector>

// A text of a record: its nUnits UTF-16 units as little-endian bytes in the block.
class CSpanText {
public:
    const uint8_t* m_pUnits = nullptr;
    size_t m_nUnits = 0;
};

class CSpanRecord {
public:
    CSpanText m_strText;
    CSpanText m_strURL;
    CSpanText m_strTarget;
    CSpanText m_strIcon;
    CSpanText m_strName;
    int32_t m_bExpanded = 1;
};

// The item list that begins at pCur, its records handed to sink.Item(record, nDepth, bHasChildren)
// in pre-order; pCur is moved past the list. False, with pCur where it was, for a list this reader
// does not take, whose records up to there the sink has been given.
template <class TSink> bool ReadItemSpans(const uint8_t*& pCur, const uint8_t* pEnd, TSink& sink);

// ---- implementation ----

namespace BlockSpanReading {

inline constexpr bool kReadable = VANTRA_LITTLE_ENDIAN;

template <class T> T LittleEndianAt(const uint8_t* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// The UTF-16 form of a text below 255 units: the marker FF FE FF and the length in a byte.
inline bool ReadShortText(const uint8_t*& p, CSpanText& text)
{
    const auto nHeader = LittleEndianAt<uint32_t>(p);
    // Most texts of a menu are empty. Taken as a branch of its own, the place of the next field
    // does not wait for this one's length to be loaded.
    if (nHeader == CArchive::kShortStringMarker) [[likely]] {
        text.m_nUnits = 0;
        text.m_pUnits = p + 4;
        p += 4;
        return true;
    }
    if ((nHeader & 0xFFFFFF) != CArchive::kShortStringMarker || (nHeader >> 24) == 0xFF)
        return false;
    text.m_nUnits = nHeader >> 24;
    text.m_pUnits = p + 4;
    p = text.m_pUnits + 2 * text.m_nUnits;
    return true;
}

// A length of nBytes at p, then its escape to the next wider one: the value that fills the width.
template <class T> bool ReadLength(const uint8_t*& p, const uint8_t* pEnd, uint64_t& nValue, bool& bWider)
{
    if (static_cast<size_t>(pEnd - p) < sizeof(T))
        return false;
    nValue = LittleEndianAt<T>(p);
    p += sizeof(T);
    bWider = nValue == static_cast<T>(~T{0});
    return true;
}

// A UTF-16 text in any of its forms, checked against the end at each field.
inline bool ReadTextChecked(const uint8_t*& p, const uint8_t* pEnd, CSpanText& text)
{
    if (pEnd - p < 4 || p[0] != 0xFF || p[1] != 0xFE || p[2] != 0xFF)
        return false;
    const uint8_t* q = p + 3;
    uint64_t nLength = 0;
    bool bWider = false;
    if (!ReadLength<uint8_t>(q, pEnd, nLength, bWider))
        return false;
    if (bWider && (!ReadLength<uint16_t>(q, pEnd, nLength, bWider) ||
                   (bWider && (!ReadLength<uint32_t>(q, pEnd, nLength, bWider) ||
                               (bWider && !ReadLength<uint64_t>(q, pEnd, nLength, bWider))))))
        return false;
    if (nLength > static_cast<size_t>(pEnd - q) / 2)
        return false;
    text.m_pUnits = q;
    text.m_nUnits = static_cast<size_t>(nLength);
    p = q + 2 * text.m_nUnits;
    return true;
}

// A count as CArchive::ReadCount(nMinRecordBytes) takes it: one the remaining bytes cannot hold is
// not taken.
inline bool ReadListCount(const uint8_t*& p, const uint8_t* pEnd, uint64_t& nCount)
{
    const uint8_t* q = p;
    bool bWider = false;
    if (!ReadLength<uint16_t>(q, pEnd, nCount, bWider))
        return false;
    if (bWider &&
        (!ReadLength<uint32_t>(q, pEnd, nCount, bWider) || (bWider && !ReadLength<uint64_t>(q, pEnd, nCount, bWider))))
        return false;
    if (nCount > static_cast<size_t>(pEnd - q) / MinRecordBytes(ERecordKind::item))
        return false;
    p = q;
    return true;
}

inline bool ReadRecord(const uint8_t*& p, const uint8_t* pEnd, CSpanRecord& record)
{
    const uint8_t* q = p;
    if (static_cast<size_t>(pEnd - p) >= g_nMaxShortRecordBytes && ReadShortText(q, record.m_strText) &&
        ReadShortText(q, record.m_strURL) && ReadShortText(q, record.m_strTarget) &&
        ReadShortText(q, record.m_strIcon) && ReadShortText(q, record.m_strName)) [[likely]] {
        record.m_bExpanded = LittleEndianAt<int32_t>(q);
        p = q + sizeof(int32_t);
        return true;
    }
    q = p;
    for (CSpanText* pText :
         {&record.m_strText, &record.m_strURL, &record.m_strTarget, &record.m_strIcon, &record.m_strName})
        if (!ReadTextChecked(q, pEnd, *pText))
            return false;
    if (static_cast<size_t>(pEnd - q) < sizeof(int32_t))
        return false;
    record.m_bExpanded = LittleEndianAt<int32_t>(q);
    p = q + sizeof(int32_t);
    return true;
}

// A leaf's empty child list, nearly every other list of a menu.
inline bool ReadChildCount(const uint8_t*& p, const uint8_t* pEnd, uint64_t& nCount)
{
    if (pEnd - p >= 2 && p[0] == 0 && p[1] == 0) [[likely]] {
        p += 2;
        nCount = 0;
        return true;
    }
    return ReadListCount(p, pEnd, nCount);
}

}  // namespace BlockSpanReading

template <class TSink> bool ReadItemSpans(const uint8_t*& pCur, const uint8_t* pEnd, TSink& sink)
{
    using namespace BlockSpanReading;
    if constexpr (!kReadable)
        return false;
    const uint8_t* p = pCur;
    uint64_t nCount = 0;
    if (!ReadChildCount(p, pEnd, nCount))
        return false;
    // Records still to come in each open list, as ReadItemRecords keeps them.
    std::vector<uint64_t> remaining;
    if (nCount > 0)
        remaining.push_back(nCount);
    CSpanRecord record;
    while (!remaining.empty()) {
        if (remaining.back() == 0) {
            remaining.pop_back();
            continue;
        }
        --remaining.back();
        const size_t nDepth = remaining.size() - 1;
        if (!ReadRecord(p, pEnd, record) || !ReadChildCount(p, pEnd, nCount))
            return false;
        if (nCount > 0 && nDepth + 1 >= static_cast<size_t>(g_nMaxMenuDepth))
            return false;
        sink.Item(record, nDepth, nCount > 0);
        if (nCount > 0)
            remaining.push_back(nCount);
    }
    pCur = p;
    return true;
}
