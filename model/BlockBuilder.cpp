/*
 * Builds a block of bytes front to back: room for the header, then nested lists of item records,
 * then the tail. m_nUsed marks the end of what is written, while m_Bytes is usually longer, so its
 * size says nothing about the content. m_OpenLists holds the lists still open, outermost first,
 * each with the offset of its count, which is settled when the list closes. Finish may be called
 * once all items are closed; it fills in the header, cuts the spare bytes and hands the buffer
 * over.
 */
#include "model/BlockBuilder.h"

#include "model/BlockWriter.h"
#include "platform/LargeBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace {
constexpr size_t kHeaderBytes = 8;  // version and identifier
constexpr size_t kShortCountBytes = 2;

void PutLittleEndian(uint8_t* pOut, uint64_t nValue, size_t nBytes)
{
    for (size_t i = 0; i < nBytes; ++i)
        pOut[i] = static_cast<uint8_t>(nValue >> (8 * i));
}
}  // namespace

// The buffer is kept longer than what is written, so that each field is a plain copy into it. It is
// lengthened a step at a time within the room reserved, so that the bytes the vector clears are still
// in the cache when the fields cover them, and the room never written to takes no memory.
namespace {
constexpr size_t kStepBytes = 16 << 10;
}

CBlockBuilder::CBlockBuilder(size_t nExpectedBytes)
{
    m_Bytes.reserve(nExpectedBytes + 256);
    AdviseLargePages(m_Bytes.data(), m_Bytes.capacity());
    m_Bytes.resize(std::min(m_Bytes.capacity(), kStepBytes));
    // The first 8 bytes are left for the header, which Finish copies in.
    m_nUsed = kHeaderBytes;
    OpenList(0);
}

// Makes the vector at least nBytes longer than what is used. Within the capacity it grows by 16
// KiB or more: with 16384 bytes of size, 16380 used and 10 wanted, it goes to 32768. Past the
// capacity the reserve at least doubles and the buffer moves, so pointers into it must be taken
// afterwards.
void CBlockBuilder::Lengthen(size_t nBytes)
{
    const size_t nNeeded = m_nUsed + nBytes;
    if (nNeeded > m_Bytes.capacity())
        m_Bytes.reserve(std::max(nNeeded, 2 * m_Bytes.capacity()));
    m_Bytes.resize(std::min(m_Bytes.capacity(), std::max(nNeeded, m_Bytes.size() + kStepBytes)));
}

void CBlockBuilder::Append(const void* pData, size_t nBytes)
{
    if (nBytes == 0)
        return;
    std::memcpy(Room(nBytes), pData, nBytes);
    m_nUsed += nBytes;
}

// nLength counts UTF-16 units, not bytes. The header takes 4, 6, 10 or 18 bytes, and each field
// filled with ones announces a wider one: a length of 300 is FF FE FF FF 2C 01. 0xFFFE also takes
// the 4-byte field although it would fit in two. TextHeaderBytes has to agree with these limits,
// since PutText places the characters by it.
void CBlockBuilder::PutTextHeader(uint8_t* pOut, uint64_t nLength)
{
    pOut[0] = 0xFF;
    pOut[1] = 0xFE;
    pOut[2] = 0xFF;
    if (nLength < 0xFF) {
        pOut[3] = static_cast<uint8_t>(nLength);
        return;
    }
    pOut[3] = 0xFF;
    if (nLength < 0xFFFE) {
        PutLittleEndian(pOut + 4, nLength, 2);
        return;
    }
    PutLittleEndian(pOut + 4, 0xFFFF, 2);
    if (nLength < 0xFFFFFFFF) {
        PutLittleEndian(pOut + 6, nLength, 4);
        return;
    }
    PutLittleEndian(pOut + 6, 0xFFFFFFFF, 4);
    PutLittleEndian(pOut + 10, nLength, 8);
}

void CBlockBuilder::PutText(uint8_t* pOut, std::u16string_view strValue)
{
    const size_t nHeader = TextHeaderBytes(strValue.size());
    PutTextHeader(pOut, strValue.size());
    pOut += nHeader;
    if constexpr (std::endian::native == std::endian::little) {
        if (!strValue.empty())
            std::memcpy(pOut, strValue.data(), 2 * strValue.size());
    } else {
        for (char16_t ch : strValue) {
            PutLittleEndian(pOut, ch, 2);
            pOut += 2;
        }
    }
}

void CBlockBuilder::Text(std::u16string_view strValue)
{
    const size_t nBytes = TextHeaderBytes(strValue.size()) + 2 * strValue.size();
    PutText(Room(nBytes), strValue);
    m_nUsed += nBytes;
}

// The characters already stand behind a header space of m_nTextHeaderBytes, which must not be
// smaller than the header needed. If 6 bytes were held and 100 units came, the header takes 4 and
// the 200 bytes of text move down by 2.
void CBlockBuilder::EndTextSlow(size_t nUnits)
{
    uint8_t* pOut = m_Bytes.data() + m_nUsed;
    const size_t nHeader = TextHeaderBytes(nUnits);
    if (nHeader < m_nTextHeaderBytes)
        std::memmove(pOut + nHeader, pOut + m_nTextHeaderBytes, 2 * nUnits);
    PutTextHeader(pOut, nUnits);
    m_nUsed += nHeader + 2 * nUnits;
}

// nAt is the offset of a 4-byte empty text. Putting "ab" there takes 8 bytes, so all that follows
// moves up by 4, and offsets past nAt that a caller has kept are out of date by as much.
void CBlockBuilder::ReplaceEmptyText(size_t nAt, std::u16string_view strValue)
{
    constexpr size_t kEmptyTextBytes = 4;
    if (nAt + kEmptyTextBytes > m_nUsed || m_Bytes[nAt + 3] != 0)
        throw std::logic_error("CBlockBuilder::ReplaceEmptyText where no empty text is");
    const size_t nBytes = TextHeaderBytes(strValue.size()) + 2 * strValue.size();
    const size_t nGrowth = nBytes - kEmptyTextBytes;
    Room(nGrowth);
    // Taken only after Room, which may move the buffer.
    uint8_t* pAt = m_Bytes.data() + nAt;
    std::memmove(pAt + nBytes, pAt + kEmptyTextBytes, m_nUsed - nAt - kEmptyTextBytes);
    PutText(pAt, strValue);
    m_nUsed += nGrowth;
    // Open lists that began after the text have moved with it. Offsets rise towards the innermost
    // list, so the walk from the back can stop at the first one before nAt.
    for (auto it = m_OpenLists.rbegin(); it != m_OpenLists.rend() && it->nCountAt > nAt; ++it)
        it->nCountAt += nGrowth;
}

// Overwrites 4 bytes in place, so nothing moves and other offsets stay valid.
void CBlockBuilder::ReplaceFlag(size_t nAt, int32_t bExpanded)
{
    if (nAt + 4 > m_nUsed)
        throw std::logic_error("CBlockBuilder::ReplaceFlag past the end");
    PutLittleEndian(m_Bytes.data() + nAt, static_cast<uint32_t>(bExpanded), 4);
}

void CBlockBuilder::BeginItem(std::u16string_view strText, std::u16string_view strURL, std::u16string_view strTarget,
                              std::u16string_view strIcon, std::u16string_view strName, int32_t bExpanded)
{
    OpenItem();
    for (std::u16string_view strValue : {strText, strURL, strTarget, strIcon, strName})
        Text(strValue);
    Flag(bExpanded);
    BeginChildren();
}

void CBlockBuilder::ThrowMisuse(const char* pszWhat)
{
    throw std::logic_error(pszWhat);
}

// A count that does not fit the 2 bytes held for it takes its long form; the list's records move up.
void CBlockBuilder::CloseLongList(const COpenList& list)
{
    // The short count's 2 bytes become the marker 0xFFFF, followed by 4 bytes, or by a marker of 4
    // and a count of 8. A count of 70000 is written FF FF 70 11 01 00. The value 0xFFFFFFFF is
    // itself a marker, so it takes the longest form.
    const size_t nExtra = list.nCount < 0xFFFFFFFF ? 4 : 12;
    Room(nExtra);
    uint8_t* pRecords = m_Bytes.data() + list.nCountAt + kShortCountBytes;
    // The records must move before the count is written, or its longer form would overwrite the
    // first of them. Counts of enclosing lists lie further front and keep their offsets.
    std::memmove(pRecords + nExtra, pRecords, m_nUsed - (list.nCountAt + kShortCountBytes));
    m_nUsed += nExtra;
    uint8_t* pCount = m_Bytes.data() + list.nCountAt;
    PutLittleEndian(pCount, 0xFFFF, 2);
    if (nExtra == 4) {
        PutLittleEndian(pCount + 2, list.nCount, 4);
    } else {
        PutLittleEndian(pCount + 2, 0xFFFFFFFF, 4);
        PutLittleEndian(pCount + 6, list.nCount, 8);
    }
}

// Replaces the still empty top-level list by finished bytes. The count space opened by the
// constructor is dropped, so list has to bring its own count. No list is open afterwards, and a
// second call throws.
void CBlockBuilder::TopLevelRecords(std::span<const uint8_t> list)
{
    if (m_OpenLists.size() != 1 || m_OpenLists.back().nCount != 0)
        throw std::logic_error("CBlockBuilder::TopLevelRecords after items");
    m_OpenLists.clear();
    m_nUsed = kHeaderBytes;
    Append(list.data(), list.size());
}

std::vector<uint8_t> CBlockBuilder::Finish(const CBlockSettings& settings)
{
    if (m_OpenLists.size() > 1)
        throw std::logic_error("CBlockBuilder::Finish inside an item");
    // After TopLevelRecords no list is open, and there is nothing to close.
    if (!m_OpenLists.empty())
        CloseList();
    std::vector<uint8_t> header;
    {
        CArchive ar(header);
        CBlockWriter(ar).Header(settings.m_nID);
    }
    std::memcpy(m_Bytes.data(), header.data(), kHeaderBytes);
    // The spare bytes must go before the archive is attached, so that the tail follows the last
    // record directly.
    m_Bytes.resize(m_nUsed);
    {
        CArchive ar(m_Bytes);
        CBlockWriter writer(ar);
        writer.Tail(settings.m_Style, settings.m_Reserved);
        writer.BreakpointEntries(settings.m_Breakpoints);
    }
    // The buffer is moved out, so the builder cannot be used for another block.
    return std::move(m_Bytes);
}
