#include "Archive.h"

#include "WideString.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <sys/stat.h>

namespace {
constexpr size_t kFileBufferSize = 64 * 1024;
}

CArchive::CArchive(std::span<const uint8_t> data)
    : m_mode(load), m_pBegin(data.data()), m_pCur(data.data()), m_pEnd(data.data() + data.size())
{
}

CArchive::CArchive(std::vector<uint8_t>& sink) : m_mode(store), m_pSink(&sink) {}

CArchive::CArchive(std::FILE* pFile, EMode mode) : m_mode(mode), m_pFile(pFile)
{
    if (mode == store) {
        m_buffer.reserve(kFileBufferSize);
        return;
    }
    struct stat info {};
    long nStart = std::ftell(pFile);
    if (fstat(fileno(pFile), &info) != 0 || !S_ISREG(info.st_mode) || nStart < 0)
        throw CArchiveException(CArchiveException::readFailed, 0, "the archive's file cannot be read as a regular file");
    m_nFileRemaining = static_cast<uint64_t>(info.st_size) > static_cast<uint64_t>(nStart)
                           ? static_cast<uint64_t>(info.st_size) - static_cast<uint64_t>(nStart)
                           : 0;
}

CArchive::~CArchive()
{
    if (m_mode == store && m_pFile && !m_buffer.empty())
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_pFile);  // best effort; Flush reports
}

uint64_t CArchive::GetPosition() const
{
    if (m_mode == store)
        return m_nWritten;
    return m_nConsumedBefore + static_cast<uint64_t>(m_pCur - m_pBegin);
}

uint64_t CArchive::GetRemaining() const
{
    return static_cast<uint64_t>(m_pEnd - m_pCur) + m_nFileRemaining;
}

void CArchive::Flush()
{
    if (m_mode != store || !m_pFile)
        return;
    if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_pFile) != m_buffer.size())
        throw CArchiveException(CArchiveException::writeFailed, m_nWritten, "the archive could not be written");
    m_buffer.clear();
    if (std::fflush(m_pFile) != 0)
        throw CArchiveException(CArchiveException::writeFailed, m_nWritten, "the archive could not be written");
}

void CArchive::Write(const void* pData, size_t nBytes)
{
    const auto* pBytes = static_cast<const uint8_t*>(pData);
    if (m_pSink) {
        m_pSink->insert(m_pSink->end(), pBytes, pBytes + nBytes);
    } else {
        if (m_buffer.size() + nBytes > kFileBufferSize) {
            Flush();
            if (nBytes > kFileBufferSize) {
                if (std::fwrite(pBytes, 1, nBytes, m_pFile) != nBytes)
                    throw CArchiveException(CArchiveException::writeFailed, m_nWritten, "the archive could not be written");
                m_nWritten += nBytes;
                return;
            }
        }
        m_buffer.insert(m_buffer.end(), pBytes, pBytes + nBytes);
    }
    m_nWritten += nBytes;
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

void CArchive::Read(void* pData, size_t nBytes)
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

template <typename T> void CArchive::WriteLittleEndian(T value)
{
    uint8_t aBytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        aBytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    Write(aBytes, sizeof aBytes);
}

uint8_t CArchive::ReadByte()
{
    if (m_pCur != m_pEnd)
        return *m_pCur++;
    uint8_t b;
    Read(&b, 1);
    return b;
}

uint16_t CArchive::ReadUInt16()
{
    uint8_t a[2];
    Read(a, 2);
    return static_cast<uint16_t>(a[0] | (a[1] << 8));
}

uint32_t CArchive::ReadUInt32()
{
    uint8_t a[4];
    if (m_pEnd - m_pCur >= 4) {
        std::memcpy(a, m_pCur, 4);
        m_pCur += 4;
    } else {
        Read(a, 4);
    }
    return static_cast<uint32_t>(a[0]) | (static_cast<uint32_t>(a[1]) << 8) |
           (static_cast<uint32_t>(a[2]) << 16) | (static_cast<uint32_t>(a[3]) << 24);
}

uint64_t CArchive::ReadUInt64()
{
    const uint64_t nLow = ReadUInt32();
    const uint64_t nHigh = ReadUInt32();
    return nLow | (nHigh << 32);
}

CArchive& CArchive::operator<<(int32_t nValue)
{
    WriteLittleEndian(static_cast<uint32_t>(nValue));
    return *this;
}

CArchive& CArchive::operator>>(int32_t& nValue)
{
    nValue = static_cast<int32_t>(ReadUInt32());
    return *this;
}

CArchive& CArchive::operator<<(uint32_t nValue)
{
    WriteLittleEndian(nValue);
    return *this;
}

CArchive& CArchive::operator>>(uint32_t& nValue)
{
    nValue = ReadUInt32();
    return *this;
}

void CArchive::WriteCount(uint64_t nCount)
{
    if (nCount < 0xFFFF) {
        WriteLittleEndian(static_cast<uint16_t>(nCount));
        return;
    }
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

uint64_t CArchive::ReadCount(uint64_t nMinBytes)
{
    const uint64_t nStart = GetPosition();
    const uint64_t nCount = ReadCount();
    if (nMinBytes > 0 && nCount > GetRemaining() / nMinBytes)
        throw CArchiveException(CArchiveException::badCount, nStart,
                                "a count of " + std::to_string(nCount) + " exceeds what the remaining " +
                                    std::to_string(GetRemaining()) + " bytes can hold");
    return nCount;
}

void CArchive::WriteString(std::u16string_view strValue)
{
    const uint64_t nLength = strValue.size();
    uint8_t aHeader[3 + 1 + 2 + 4 + 8];
    size_t nHeader = 0;
    aHeader[nHeader++] = 0xFF;
    aHeader[nHeader++] = 0xFE;
    aHeader[nHeader++] = 0xFF;
    auto put = [&](uint64_t nValue, size_t nBytes) {
        for (size_t i = 0; i < nBytes; ++i)
            aHeader[nHeader++] = static_cast<uint8_t>(nValue >> (8 * i));
    };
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
    if constexpr (std::endian::native == std::endian::little) {
        Write(strValue.data(), strValue.size() * sizeof(char16_t));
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
        if constexpr (std::endian::native != std::endian::little) {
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
uint64_t StringBytes(uint64_t nLength, bool bWide) { return bWide ? nLength * 2 : nLength; }
}

std::u16string CArchive::ReadString()
{
    const uint64_t nStart = GetPosition();
    const CStringHeader header = ReadStringHeader();
    // Refuse a length the stream cannot hold before allocating for it.
    if (header.nLength > GetRemaining() || StringBytes(header.nLength, header.bWide) > GetRemaining())
        ThrowEnd(nStart, "a string");
    std::u16string strValue(static_cast<size_t>(header.nLength), u'\0');
    ReadStringCharacters(header, strValue.data());
    return strValue;
}

CCompactString CArchive::ReadCompactString()
{
    const uint64_t nStart = GetPosition();
    const CStringHeader header = ReadStringHeader();
    if (header.nLength > GetRemaining() || StringBytes(header.nLength, header.bWide) > GetRemaining())
        ThrowEnd(nStart, "a string");
    return CCompactString::Build(static_cast<size_t>(header.nLength),
                                 [&](char16_t* pOut) { ReadStringCharacters(header, pOut); });
}
