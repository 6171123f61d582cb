#include "boundary/Archive.h"

#include "platform/CompactString.h"
#include "platform/CompactStringArena.h"
#include "platform/WideString.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {
constexpr size_t kFileBufferSize = 256 * 1024;
// Small enough that the vector clears each step with ordinary stores, which leave it in the first-level
// cache for the writes that follow; steps of 16 KiB and more were measured slower than a staging copy,
// and from 2 KiB on, where the C library clears with a string instruction, slower on a large block.
constexpr size_t kSinkStep = 1024;
}  // namespace

CArchive::CArchive(const uint8_t* pData, size_t nSize)
    : m_mode(load), m_pBegin(pData), m_pCur(pData), m_pEnd(pData + nSize)
{
}

CArchive::CArchive(std::vector<uint8_t>& sink) : m_mode(store), m_pSink(&sink)
{
    m_pOutBegin = m_pOut = m_pOutEnd = sink.data() + sink.size();
}

CArchive::CArchive(std::FILE* pFile, EMode mode) : m_mode(mode), m_pFile(pFile)
{
    if (mode == store) {
        m_buffer.resize(kFileBufferSize);
        m_pOutBegin = m_pOut = m_buffer.data();
        m_pOutEnd = m_pOut + m_buffer.size();
        return;
    }
    struct stat info {};
    long nStart = std::ftell(pFile);
    if (fstat(fileno(pFile), &info) != 0 || !S_ISREG(info.st_mode) || nStart < 0)
        throw CArchiveException(CArchiveException::readFailed, 0,
                                "the archive's file cannot be read as a regular file");
    m_nFileRemaining = static_cast<uint64_t>(info.st_size) > static_cast<uint64_t>(nStart)
                           ? static_cast<uint64_t>(info.st_size) - static_cast<uint64_t>(nStart)
                           : 0;
}

CArchive::~CArchive()
{
    delete m_pTextArena;
    if (m_mode != store)
        return;
    try {
        Flush();
    } catch (const CArchiveException&) {
        // A destructor cannot report; callers who care call Flush themselves.
    }
}

uint64_t CArchive::GetPosition() const
{
    if (m_mode == store)
        return m_nHandedOn + static_cast<uint64_t>(m_pOut - m_pOutBegin);
    return m_nConsumedBefore + static_cast<uint64_t>(m_pCur - m_pBegin);
}

uint64_t CArchive::GetRemaining() const
{
    return static_cast<uint64_t>(m_pEnd - m_pCur) + m_nFileRemaining;
}

void CArchive::Flush()
{
    if (m_mode != store)
        return;
    FlushBuffer();
    if (m_pFile && std::fflush(m_pFile) != 0)
        throw CArchiveException(CArchiveException::writeFailed, GetPosition(), "the archive could not be written");
}

void CArchive::ReserveAhead(uint64_t nBytes, uint64_t nMargin)
{
    if (!m_pSink)
        return;
    uint8_t* pData = m_pSink->data();
    const size_t nWritten = static_cast<size_t>(m_pOut - pData);
    if (nBytes <= m_pSink->capacity() - nWritten)
        return;
    const size_t nBegin = static_cast<size_t>(m_pOutBegin - pData);
    const size_t nEnd = static_cast<size_t>(m_pOutEnd - pData);
    m_pSink->reserve(nWritten + static_cast<size_t>(nBytes + nMargin));
    pData = m_pSink->data();
    m_pOutBegin = pData + nBegin;
    m_pOut = pData + nWritten;
    m_pOutEnd = pData + nEnd;
}

void CArchive::FlushBuffer()
{
    const size_t nPending = static_cast<size_t>(m_pOut - m_pOutBegin);
    if (m_pSink) {
        // The zeros of the last step that no write has covered yet go.
        const size_t nWritten = static_cast<size_t>(m_pOut - m_pSink->data());
        m_pSink->resize(nWritten);
        m_pOutBegin = m_pOut = m_pOutEnd = m_pSink->data() + nWritten;
    } else {
        if (nPending > 0 && std::fwrite(m_buffer.data(), 1, nPending, m_pFile) != nPending)
            throw CArchiveException(CArchiveException::writeFailed, m_nHandedOn, "the archive could not be written");
        m_pOut = m_buffer.data();
    }
    m_nHandedOn += nPending;
}

// The byte buffer is lengthened past the writing position by what a write or span asks for and a step
// more: the vector clears the new bytes, and while they are still in the cache the writes cover them.
// The step stops at the capacity the buffer already has, so that only a write that needs more makes
// it grow (and a reused buffer of the right size never moves). The vector holds the bytes written
// plus cleared ones, so it stays valid throughout.
void CArchive::LengthenSink(size_t nBytes)
{
    const size_t nWritten = static_cast<size_t>(m_pOut - m_pSink->data());
    const size_t nSpare = m_pSink->capacity() - nWritten;
    m_pSink->resize(nWritten + (nBytes <= nSpare ? std::min(nBytes + kSinkStep, nSpare) : nBytes));
    m_nHandedOn += static_cast<uint64_t>(m_pOut - m_pOutBegin);
    m_pOutBegin = m_pOut = m_pSink->data() + nWritten;
    m_pOutEnd = m_pSink->data() + m_pSink->size();
}

uint8_t* CArchive::MakeRoomForSpan(size_t nBytes)
{
    if (m_mode != store)
        throw CArchiveException(CArchiveException::writeFailed, GetPosition(), "the archive is open for loading");
    if (m_pSink) {
        if (nBytes > m_pSink->capacity() - static_cast<size_t>(m_pOut - m_pSink->data()))
            return nullptr;
        LengthenSink(nBytes);
        return m_pOut;
    }
    FlushBuffer();
    if (nBytes > m_buffer.size()) {
        m_buffer.resize(nBytes);
        m_pOutBegin = m_pOut = m_buffer.data();
    }
    m_pOutEnd = m_buffer.data() + m_buffer.size();
    return m_pOut;
}

void CArchive::WriteSlow(const void* pData, size_t nBytes)
{
    if (m_mode != store)
        throw CArchiveException(CArchiveException::writeFailed, GetPosition(), "the archive is open for loading");
    if (m_pSink) {
        LengthenSink(nBytes);
    } else {
        FlushBuffer();
        if (nBytes > m_buffer.size()) {
            if (std::fwrite(pData, 1, nBytes, m_pFile) != nBytes)
                throw CArchiveException(CArchiveException::writeFailed, m_nHandedOn,
                                        "the archive could not be written");
            m_nHandedOn += nBytes;
            return;
        }
    }
    std::memcpy(m_pOut, pData, nBytes);
    m_pOut += nBytes;
}

bool CArchive::Refill()
{
    if (!m_pFile || m_nFileRemaining == 0)
        return false;
    m_nConsumedBefore = GetPosition();
    const size_t nKeep = static_cast<size_t>(m_pEnd - m_pCur);
    std::vector<uint8_t> kept(m_pCur, m_pEnd);
    const size_t nWant = static_cast<size_t>(std::min<uint64_t>(kFileBufferSize, m_nFileRemaining));
    m_buffer.assign(kept.begin(), kept.end());
    m_buffer.resize(nKeep + nWant);
    const size_t nGot = std::fread(m_buffer.data() + nKeep, 1, nWant, m_pFile);
    m_buffer.resize(nKeep + nGot);
    m_nFileRemaining = nGot == nWant ? m_nFileRemaining - nGot : 0;  // a short read ends the file
    // The kept bytes are still unread, so the position carries on where it was.
    m_pBegin = m_pCur = m_buffer.data();
    m_pEnd = m_buffer.data() + m_buffer.size();
    return nGot > 0;
}

void CArchive::ThrowEnd(uint64_t nOffset, const char* pszWhat) const
{
    throw CArchiveException(CArchiveException::endOfFile, nOffset, std::string("the data end inside ") + pszWhat);
}

void CArchive::ReadSlow(void* pData, size_t nBytes)
{
    auto* pOut = static_cast<uint8_t*>(pData);
    const uint64_t nStart = GetPosition();
    while (nBytes > 0) {
        if (m_pCur == m_pEnd && !Refill())
            ThrowEnd(nStart, "a field");
        const size_t nTake = std::min(nBytes, static_cast<size_t>(m_pEnd - m_pCur));
        std::memcpy(pOut, m_pCur, nTake);
        m_pCur += nTake;
        pOut += nTake;
        nBytes -= nTake;
    }
}

uint8_t CArchive::ReadByte()
{
    return ReadLittleEndian<uint8_t>();
}

uint16_t CArchive::ReadUInt16()
{
    return ReadLittleEndian<uint16_t>();
}

uint32_t CArchive::ReadUInt32()
{
    return ReadLittleEndian<uint32_t>();
}

uint64_t CArchive::ReadUInt64()
{
    return ReadLittleEndian<uint64_t>();
}

CArchive& CArchive::operator>>(uint32_t& nValue)
{
    nValue = ReadUInt32();
    return *this;
}

void CArchive::WriteLongCount(uint64_t nCount)
{
    WriteLittleEndian(static_cast<uint16_t>(0xFFFF));
    if (nCount < 0xFFFFFFFF) {
        WriteLittleEndian(static_cast<uint32_t>(nCount));
        return;
    }
    WriteLittleEndian(static_cast<uint32_t>(0xFFFFFFFF));
    WriteLittleEndian(nCount);
}

uint64_t CArchive::ReadCount()
{
    const uint16_t nShort = ReadUInt16();
    if (nShort != 0xFFFF)
        return nShort;
    const uint32_t nLong = ReadUInt32();
    if (nLong != 0xFFFFFFFF)
        return nLong;
    return ReadUInt64();
}

uint64_t CArchive::ReadCheckedCount(uint64_t nMinBytes)
{
    const uint64_t nStart = GetPosition();
    const uint64_t nCount = ReadCount();
    if (nMinBytes > 0 && nCount > GetRemaining() / nMinBytes)
        throw CArchiveException(CArchiveException::badCount, nStart,
                                "a count of " + std::to_string(nCount) + " exceeds what the remaining " +
                                    std::to_string(GetRemaining()) + " bytes can hold");
    return nCount;
}

void CArchive::WriteStringSlow(std::u16string_view strValue)
{
    const uint64_t nLength = strValue.size();
    const size_t nCharBytes = strValue.size() * sizeof(char16_t);
    uint8_t aHeader[3 + 1 + 2 + 4 + 8];
    size_t nHeader = 0;
    auto put = [&](uint64_t nValue, size_t nBytes) {
        for (size_t i = 0; i < nBytes; ++i)
            aHeader[nHeader++] = static_cast<uint8_t>(nValue >> (8 * i));
    };
    put(0xFF, 1);
    put(0xFFFE, 2);
    if (nLength < 0xFF) {
        put(nLength, 1);
    } else {
        put(0xFF, 1);
        if (nLength < 0xFFFE) {
            put(nLength, 2);
        } else {
            put(0xFFFF, 2);
            if (nLength < 0xFFFFFFFF) {
                put(nLength, 4);
            } else {
                put(0xFFFFFFFF, 4);
                put(nLength, 8);
            }
        }
    }
    Write(aHeader, nHeader);
    if constexpr (VANTRA_LITTLE_ENDIAN) {
        Write(strValue.data(), nCharBytes);
    } else {
        for (char16_t ch : strValue)
            WriteLittleEndian(static_cast<uint16_t>(ch));
    }
}

CArchive::CStringHeader CArchive::ReadStringHeader()
{
    // The 8-bit form has a bare length; the UTF-16 form puts the marker FF FE FF before its length.
    const uint8_t nFirst = ReadByte();
    if (nFirst < 0xFF)
        return {nFirst, false};
    uint16_t nValue = ReadUInt16();
    bool bWide = false;
    if (nValue == 0xFFFE) {
        bWide = true;
        const uint8_t nLength = ReadByte();
        if (nLength < 0xFF)
            return {nLength, true};
        nValue = ReadUInt16();
    }
    if (nValue < 0xFFFF)
        return {nValue, bWide};
    const uint32_t nLong = ReadUInt32();
    if (nLong < 0xFFFFFFFF)
        return {nLong, bWide};
    return {ReadUInt64(), bWide};
}

void CArchive::ReadStringCharacters(const CStringHeader& header, char16_t* pOut)
{
    if (header.bWide) {
        Read(pOut, static_cast<size_t>(header.nLength) * sizeof(char16_t));
        if constexpr (!VANTRA_LITTLE_ENDIAN) {
            for (uint64_t i = 0; i < header.nLength; ++i)
                pOut[i] = static_cast<char16_t>((pOut[i] >> 8) | (pOut[i] << 8));
        }
        return;
    }
    std::string strBytes(static_cast<size_t>(header.nLength), '\0');
    Read(strBytes.data(), strBytes.size());
    const std::u16string strWide = Windows1252ToUtf16(strBytes);
    std::copy(strWide.begin(), strWide.end(), pOut);
}

namespace {
uint64_t StringBytes(uint64_t nLength, bool bWide)
{
    return bWide ? nLength * 2 : nLength;
}
}  // namespace

std::u16string CArchive::ReadString()
{
    std::u16string strValue;
    ReadString(strValue);
    return strValue;
}

void CArchive::ReadString(std::u16string& strValue)
{
    const uint64_t nStart = GetPosition();
    const CStringHeader header = ReadStringHeader();
    // Refuse a length the stream cannot hold before allocating for it.
    if (header.nLength > GetRemaining() || StringBytes(header.nLength, header.bWide) > GetRemaining())
        ThrowEnd(nStart, "a string");
    strValue.resize(static_cast<size_t>(header.nLength));
    ReadStringCharacters(header, strValue.data());
}

void CArchive::ReadCompactStrings(CCompactString* const* ppValues, size_t nCount)
{
    if (!m_pTextArena)
        m_pTextArena = new CCompactStringArena;
    for (size_t i = 0; i < nCount; ++i) {
        // A short UTF-16 string with a block's worth of bytes after it is copied in whole blocks.
        size_t nLength = 0;
        const uint8_t* pChars =
            VANTRA_LITTLE_ENDIAN ? ShortStringAt(CCompactStringArena::kCopyBlock, nLength) : nullptr;
        if (pChars) {
            m_pCur = pChars + nLength * sizeof(char16_t);
            *ppValues[i] = m_pTextArena->CopyInBlocks(pChars, nLength);
            continue;
        }
        *ppValues[i] = ReadCompactString();
    }
}

CCompactString CArchive::ReadCompactString()
{
    if (!m_pTextArena)
        m_pTextArena = new CCompactStringArena;
    // Short UTF-16 strings, nearly all of a menu's, straight from the buffer.
    size_t nLength = 0;
    if (const uint8_t* pChars = VANTRA_LITTLE_ENDIAN ? ShortStringAt(0, nLength) : nullptr) {
        m_pCur = pChars + nLength * sizeof(char16_t);
        return m_pTextArena->Build(nLength,
                                   [&](char16_t* pOut) { std::memcpy(pOut, pChars, nLength * sizeof(char16_t)); });
    }
    const uint64_t nStart = GetPosition();
    const CStringHeader header = ReadStringHeader();
    if (header.nLength > GetRemaining() || StringBytes(header.nLength, header.bWide) > GetRemaining())
        ThrowEnd(nStart, "a string");
    return m_pTextArena->Build(static_cast<size_t>(header.nLength),
                               [&](char16_t* pOut) { ReadStringCharacters(header, pOut); });
}
