/*
 * Builds a settings block front to back in one growing byte buffer. Each list starts with a count
 * that is not known yet, so two bytes are held for it and a stack of open lists remembers where
 * they lie and how many records have been added. BeginItem and EndItem must pair up; closing a
 * list fills in its count, and shifts the records behind it if the count needs more room. Finish
 * comes last, once no item is open: it closes the top level, fills the header, appends the
 * settings and gives the buffer away.
 */
#include "BlockWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace {
constexpr int32_t kSettingsVersion = 101;
constexpr size_t kHeaderBytes = 8;  // version and identifier
// Held for each list's count before the number of its records is known; CloseList widens it when
// needed.
constexpr size_t kShortCountBytes = 2;

// Shifts make the result independent of the machine's byte order: 0x1234 in two bytes becomes 34
// 12. Higher bytes that do not fit are dropped, so the caller picks a width that holds the value.
void PutLittleEndian(uint8_t* pOut, uint64_t nValue, size_t nBytes)
{
    for (size_t i = 0; i < nBytes; ++i)
        pOut[i] = static_cast<uint8_t>(nValue >> (8 * i));
}
}  // namespace

// The buffer is kept longer than what is written, so that each field is a plain copy into it.
CBlockWriter::CBlockWriter(size_t nExpectedBytes) : m_Bytes(nExpectedBytes + 256)
{
    // The header is skipped here and filled in by Finish. The top-level list is opened right
    // behind it, so the stack holds one entry before any item is begun.
    m_nUsed = kHeaderBytes;
    m_OpenLists.push_back({m_nUsed, 0});
    Room(kShortCountBytes);
    m_nUsed += kShortCountBytes;
}

// Returns the write position with at least nBytes free behind it, but does not advance m_nUsed;
// the caller does that after writing. Growth may move the buffer, so a pointer from here is good
// only until the next call. At least doubling the size keeps the total copying small.
uint8_t* CBlockWriter::Room(size_t nBytes)
{
    if (m_Bytes.size() - m_nUsed < nBytes)
        m_Bytes.resize(std::max(2 * m_Bytes.size(), m_nUsed + nBytes));
    return m_Bytes.data() + m_nUsed;
}

// pData must not point into m_Bytes, since Room may move the buffer before the copy.
void CBlockWriter::Append(const void* pData, size_t nBytes)
{
    if (nBytes == 0)
        return;
    std::memcpy(Room(nBytes), pData, nBytes);
    m_nUsed += nBytes;
}

void CBlockWriter::Int(uint32_t nValue)
{
    PutLittleEndian(Room(4), nValue, 4);
    m_nUsed += 4;
}

// A text is the mark FF FE FF, its length in UTF-16 units, then the units in little-endian order
// without a terminator. "ab" becomes FF FE FF 02 61 00 62 00. Longer lengths escape step by step:
// a field filled with FF says that the next wider one follows, so 300 units are written as FF 2C
// 01 after the mark.
void CBlockWriter::String(std::u16string_view strValue)
{
    // Nearly every text of a menu is shorter than 255 characters: its header is four bytes written
    // in place, and its characters one copy.
    if (strValue.size() < 0xFF && std::endian::native == std::endian::little) {
        const size_t nChars = 2 * strValue.size();
        uint8_t* pOut = Room(4 + nChars);
        pOut[0] = 0xFF;
        pOut[1] = 0xFE;
        pOut[2] = 0xFF;
        pOut[3] = static_cast<uint8_t>(strValue.size());
        if (nChars)
            std::memcpy(pOut + 4, strValue.data(), nChars);
        m_nUsed += 4 + nChars;
        return;
    }
    const uint64_t nLength = strValue.size();
    // Sized for the longest form: the mark and then all four length fields, 18 bytes.
    uint8_t aHeader[3 + 1 + 2 + 4 + 8] = {0xFF, 0xFE, 0xFF};
    size_t nHeader = 3;
    if (nLength < 0xFF) {
        aHeader[nHeader++] = static_cast<uint8_t>(nLength);
    } else {
        aHeader[nHeader++] = 0xFF;
        // 65533 is the largest length kept in two bytes. 65534 already takes the next form: FF, FF
        // FF, then FE FF 00 00.
        if (nLength < 0xFFFE) {
            PutLittleEndian(aHeader + nHeader, nLength, 2);
            nHeader += 2;
        } else {
            PutLittleEndian(aHeader + nHeader, 0xFFFF, 2);
            nHeader += 2;
            if (nLength < 0xFFFFFFFF) {
                PutLittleEndian(aHeader + nHeader, nLength, 4);
                nHeader += 4;
            } else {
                PutLittleEndian(aHeader + nHeader, 0xFFFFFFFF, 4);
                PutLittleEndian(aHeader + nHeader + 4, nLength, 8);
                nHeader += 12;
            }
        }
    }
    Append(aHeader, nHeader);
    if constexpr (std::endian::native == std::endian::little) {
        Append(strValue.data(), 2 * strValue.size());
    } else {
        for (char16_t ch : strValue) {
            PutLittleEndian(Room(2), ch, 2);
            m_nUsed += 2;
        }
    }
}

// The order of these calls is the layout of an item record. BeginItem and RewriteItemFields share
// it, so that a rewritten item has the same form as a new one.
void CBlockWriter::ItemFields(std::u16string_view strText, std::u16string_view strURL, std::u16string_view strTarget,
                              std::u16string_view strIcon, std::u16string_view strName, int32_t bExpanded)
{
    String(strText);
    String(strURL);
    String(strTarget);
    String(strIcon);
    String(strName);
    Int(static_cast<uint32_t>(bExpanded));
}

size_t CBlockWriter::BeginItem(std::u16string_view strText, std::u16string_view strURL, std::u16string_view strTarget,
                               std::u16string_view strIcon, std::u16string_view strName, int32_t bExpanded)
{
    if (m_OpenLists.empty())
        throw std::logic_error("CBlockWriter::BeginItem after the top level was given whole");
    // The item counts in the list that encloses it, so this must happen before its own child list
    // is pushed. That child list is opened for a leaf too, which then ends in a count of zero.
    ++m_OpenLists.back().nCount;
    const size_t nAt = m_nUsed;
    ItemFields(strText, strURL, strTarget, strIcon, strName, bExpanded);
    m_OpenLists.push_back({m_nUsed, 0});
    Room(kShortCountBytes);
    m_nUsed += kShortCountBytes;
    return nAt;
}

void CBlockWriter::RewriteItemFields(size_t nAt, std::u16string_view strText, std::u16string_view strURL,
                                     std::u16string_view strTarget, std::u16string_view strIcon,
                                     std::u16string_view strName, int32_t bExpanded)
{
    COpenList& children = m_OpenLists.back();
    if (m_OpenLists.size() < 2 || nAt >= children.nCountAt)
        throw std::logic_error("CBlockWriter::RewriteItemFields of an item that is not open");
    // The new fields may be longer or shorter than the old, so everything from the child count
    // onward is set aside and put back behind them. Enclosing lists have their counts before nAt
    // and need no change.
    const std::vector<uint8_t> rest(m_Bytes.begin() + static_cast<long>(children.nCountAt),
                                    m_Bytes.begin() + static_cast<long>(m_nUsed));
    m_nUsed = nAt;
    ItemFields(strText, strURL, strTarget, strIcon, strName, bExpanded);
    // Taken before the children are appended, while m_nUsed is exactly where their count will
    // land. If the fields grow by 8 bytes, a count at 50 moves to 58.
    children.nCountAt = m_nUsed;
    Append(rest.data(), rest.size());
}

void CBlockWriter::EndItem()
{
    if (m_OpenLists.size() < 2)
        throw std::logic_error("CBlockWriter::EndItem without an item");
    CloseList();
}

// A count that does not fit the 2 bytes held for it takes its long form; the list's records move up.
void CBlockWriter::CloseList()
{
    const COpenList list = m_OpenLists.back();
    m_OpenLists.pop_back();
    uint8_t* pCount = m_Bytes.data() + list.nCountAt;
    if (list.nCount < 0xFFFF) {
        PutLittleEndian(pCount, list.nCount, 2);
        return;
    }
    // The long forms keep the two held bytes as an FF FF escape and add 4 or 12 bytes. A list of
    // 70000 records gets FF FF 70 11 01 00.
    const size_t nExtra = list.nCount < 0xFFFFFFFF ? 4 : 12;
    Room(nExtra);
    // Both pointers are worked out again after Room, which may have moved the buffer. The ranges
    // overlap, hence memmove. Lists still open have their counts further forward, so their offsets
    // stay right.
    uint8_t* pRecords = m_Bytes.data() + list.nCountAt + kShortCountBytes;
    std::memmove(pRecords + nExtra, pRecords, m_nUsed - (list.nCountAt + kShortCountBytes));
    m_nUsed += nExtra;
    pCount = m_Bytes.data() + list.nCountAt;
    PutLittleEndian(pCount, 0xFFFF, 2);
    if (nExtra == 4) {
        PutLittleEndian(pCount + 2, list.nCount, 4);
    } else {
        PutLittleEndian(pCount + 2, 0xFFFFFFFF, 4);
        PutLittleEndian(pCount + 6, list.nCount, 8);
    }
}

// The records must start with their own count, because writing goes back to the end of the header
// and covers the two bytes held for it. With the stack emptied, a later BeginItem throws and
// Finish has no top-level list to close.
void CBlockWriter::TopLevelRecords(std::span<const uint8_t> list)
{
    if (m_OpenLists.size() != 1 || m_OpenLists.back().nCount != 0)
        throw std::logic_error("CBlockWriter::TopLevelRecords after items");
    m_OpenLists.clear();
    m_nUsed = kHeaderBytes;
    Append(list.data(), list.size());
}

std::vector<uint8_t> CBlockWriter::Finish(const CBlockSettings& settings)
{
    if (m_OpenLists.size() > 1)
        throw std::logic_error("CBlockWriter::Finish inside an item");
    if (!m_OpenLists.empty())
        CloseList();
    PutLittleEndian(m_Bytes.data(), static_cast<uint32_t>(kSettingsVersion), 4);
    PutLittleEndian(m_Bytes.data() + 4, static_cast<uint32_t>(settings.m_nID), 4);
    String(settings.m_strFontName);
    // Twelve values of four bytes each; their order is the layout and must not change.
    for (uint32_t nValue : {static_cast<uint32_t>(settings.m_nFontSize), static_cast<uint32_t>(settings.m_nReserved1),
                            settings.m_crText, settings.m_crTextHover, settings.m_crBackground,
                            settings.m_crBackgroundHover, static_cast<uint32_t>(settings.m_nFontStyle),
                            static_cast<uint32_t>(settings.m_nReserved2), static_cast<uint32_t>(settings.m_nPaddingLeft),
                            static_cast<uint32_t>(settings.m_nPaddingTop),
                            static_cast<uint32_t>(settings.m_nPaddingRight),
                            static_cast<uint32_t>(settings.m_nPaddingBottom)})
        Int(nValue);
    String(settings.m_strReserved);
    String(settings.m_strBackText);
    Int(static_cast<uint32_t>(settings.m_nReserved3));
    Int(settings.m_crReserved);
    // The count of breakpoint entries: they are few, so the short form unless there are very many.
    const uint64_t nEntries = settings.m_Breakpoints.size();
    // The count is known beforehand, so the list is pushed with it and closed at once, which
    // reuses the choice between short and long form. No records lie behind it yet, so nothing has
    // to move.
    m_OpenLists.push_back({m_nUsed, nEntries});
    Room(kShortCountBytes);
    m_nUsed += kShortCountBytes;
    CloseList();
    for (const auto& [strKey, strValue] : settings.m_Breakpoints) {
        String(strKey);
        String(strValue);
    }
    // Cuts off the spare room. The buffer is then moved out, so the writer cannot be used again.
    m_Bytes.resize(m_nUsed);
    return std::move(m_Bytes);
}
