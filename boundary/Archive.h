#pragma once
// A binary stream over a byte buffer or a file, either storing or loading, with the little-endian
// integer, count and string encodings of the host's project archive.

#include "boundary/BoundaryExport.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#if __cplusplus >= 202002L || (defined(_MSVC_LANG) && _MSVC_LANG >= 202002L)
#include <span>
#define VANTRA_ARCHIVE_SPAN 1
#endif

// The module's string of a menu item and the arena that lays out the strings of one load together;
// only the module reads them, so the host needs no definition.
class CCompactString;
class CCompactStringArena;

class VANTRA_VISIBLE CArchiveException : public std::runtime_error {
public:
    enum ECause { endOfFile, badCount, writeFailed, readFailed };

    CArchiveException(ECause cause, uint64_t nOffset, const std::string& strWhat)
        : std::runtime_error(strWhat), m_cause(cause), m_nOffset(nOffset)
    {
    }

    ECause m_cause;
    uint64_t m_nOffset;  // where in the stream the failing read or write began
};

class CArchive {
public:
    enum EMode { store, load };

    // Loading from bytes that outlive the archive.
    CArchive(const uint8_t* pData, size_t nSize);
#if defined(VANTRA_ARCHIVE_SPAN)
    explicit CArchive(std::span<const uint8_t> data) : CArchive(data.data(), data.size()) {}
#endif
    // Storing by appending to a buffer that outlives the archive. The buffer holds every byte written
    // once Flush() has run or the archive is gone.
    explicit CArchive(std::vector<uint8_t>& sink);
    // A file opened by the caller, read from or written to at its current position; loading needs
    // a regular file, whose size bounds what may be read.
    CArchive(std::FILE* pFile, EMode mode);
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const
    {
        return m_mode == store;
    }

    // Bytes read or written so far.
    uint64_t GetPosition() const;
    // Bytes a loading archive can still deliver.
    uint64_t GetRemaining() const;

    // Hands every byte written so far to the file or buffer; raises writeFailed on a file error.
    void Flush();
    // Makes room for about nBytes more in a buffer being stored to, so that it does not grow and move
    // while they are written; a file archive needs none. A buffer that has to grow for them gets
    // nMargin more besides, and one that already has the room keeps its memory.
    void ReserveAhead(uint64_t nBytes, uint64_t nMargin = 0);

    void Write(const void* pData, size_t nBytes)
    {
        if (nBytes == 0)
            return;
        if (static_cast<size_t>(m_pOutEnd - m_pOut) < nBytes) {
            WriteSlow(pData, nBytes);
            return;
        }
        std::memcpy(m_pOut, pData, nBytes);
        m_pOut += nBytes;
    }
    void Read(void* pData, size_t nBytes)
    {
        if (nBytes == 0)
            return;
        if (static_cast<size_t>(m_pEnd - m_pCur) < nBytes) {
            ReadSlow(pData, nBytes);
            return;
        }
        std::memcpy(pData, m_pCur, nBytes);
        m_pCur += nBytes;
    }

    CArchive& operator<<(int32_t nValue)
    {
        WriteLittleEndian(static_cast<uint32_t>(nValue));
        return *this;
    }
    CArchive& operator>>(int32_t& nValue)
    {
        nValue = static_cast<int32_t>(ReadLittleEndian<uint32_t>());
        return *this;
    }
    CArchive& operator<<(uint32_t nValue)
    {
        WriteLittleEndian(nValue);
        return *this;
    }
    CArchive& operator>>(uint32_t& nValue);

    void WriteCount(uint64_t nCount)
    {
        if (nCount < 0xFFFF)
            WriteLittleEndian(static_cast<uint16_t>(nCount));
        else
            WriteLongCount(nCount);
    }
    uint64_t ReadCount();
    // A count of elements that each take at least nMinBytes: more than the rest of the stream can
    // hold raises badCount before anyone allocates for them.
    uint64_t ReadCount(uint64_t nMinBytes)
    {
        // Nearly every list of a menu is a leaf's empty one.
        if (m_pEnd - m_pCur >= 2 && m_pCur[0] == 0 && m_pCur[1] == 0) {
            m_pCur += 2;
            return 0;
        }
        return ReadCheckedCount(nMinBytes);
    }

    void WriteString(std::u16string_view strValue)
    {
        // Short strings, nearly all of a menu's, go into the buffer in one piece.
        if (IsShortString(strValue) && static_cast<size_t>(m_pOutEnd - m_pOut) >= ShortStringBytes(strValue)) {
            m_pOut = PutShortString(m_pOut, strValue);
            return;
        }
        WriteStringSlow(strValue);
    }
    // Strings in a row, as WriteString writes them one by one. When all are short and fit, they go in
    // through a local pointer: the archive's own position could be changed by any byte written, so
    // the compiler would otherwise store and reload it around every string.
    void WriteStrings(std::initializer_list<std::u16string_view> strings)
    {
        size_t nBytes = 0;
        bool bAllShort = true;
        for (std::u16string_view strValue : strings) {
            nBytes += ShortStringBytes(strValue);
            bAllShort = bAllShort && IsShortString(strValue);
        }
        if (!bAllShort || static_cast<size_t>(m_pOutEnd - m_pOut) < nBytes) {
            for (std::u16string_view strValue : strings)
                WriteString(strValue);
            return;
        }
        uint8_t* pOut = m_pOut;
        for (std::u16string_view strValue : strings)
            pOut = PutShortString(pOut, strValue);
        m_pOut = pOut;
    }
    // Fast path for bench/ModelBench.cpp store_reused_over_memcpy (at most 2): a writer that knows a
    // bound for a whole record asks for room once, puts every field into the span with the Put
    // functions below, and hands back where it ended; nothing else is written in between.
    // A byte buffer that would have to grow for the span gives none (nullptr): only exact writes
    // make it grow, so that a reused buffer of the block's size never moves for a span's slack.
    uint8_t* BeginSpan(size_t nMaxBytes)
    {
        if (static_cast<size_t>(m_pOutEnd - m_pOut) < nMaxBytes)
            return MakeRoomForSpan(nMaxBytes);
        return m_pOut;
    }
    void EndSpan(uint8_t* pEnd)
    {
        m_pOut = pEnd;
    }
    // Where the room ends that the last BeginSpan gave; at least as far as it asked for.
    uint8_t* SpanEnd() const
    {
        return m_pOutEnd;
    }

    // The encodings of WriteCount, operator<< and WriteString's short form, into a span.
    static constexpr size_t kMaxCountBytes = 2 + 4 + 8;
    static uint8_t* PutCount(uint8_t* pOut, uint64_t nCount)
    {
        if (nCount < 0xFFFF) [[likely]]
            return PutLittleEndian(pOut, static_cast<uint16_t>(nCount));
        pOut = PutLittleEndian(pOut, static_cast<uint16_t>(0xFFFF));
        if (nCount < 0xFFFFFFFF)
            return PutLittleEndian(pOut, static_cast<uint32_t>(nCount));
        return PutLittleEndian(PutLittleEndian(pOut, static_cast<uint32_t>(0xFFFFFFFF)), nCount);
    }
    static uint8_t* PutInt32(uint8_t* pOut, int32_t nValue)
    {
        return PutLittleEndian(pOut, static_cast<uint32_t>(nValue));
    }
    // The UTF-16 form of a string below 255 characters: the marker FF FE FF, the length in a byte
    // and the characters, copied as they lie in memory on a little-endian machine.
    static constexpr uint32_t kShortStringMarker = 0xFFFEFF;  // its first three bytes, little-endian
    static uint8_t* PutShortStringHeader(uint8_t* pOut, size_t nLength)
    {
        const uint8_t aHeader[4] = {0xFF, 0xFE, 0xFF, static_cast<uint8_t>(nLength)};
        std::memcpy(pOut, aHeader, sizeof aHeader);
        return pOut + sizeof aHeader;
    }
    static constexpr bool IsShortLength(size_t nLength)
    {
        return nLength < 0xFF && VANTRA_LITTLE_ENDIAN;
    }
    static constexpr bool IsShortString(std::u16string_view strValue)
    {
        return IsShortLength(strValue.size());
    }
    static constexpr size_t ShortStringBytes(std::u16string_view strValue)
    {
        return 4 + strValue.size() * sizeof(char16_t);
    }
    static uint8_t* PutShortString(uint8_t* pOut, std::u16string_view strValue)
    {
        CopyShort(PutShortStringHeader(pOut, strValue.size()), strValue.data(), strValue.size() * sizeof(char16_t));
        return pOut + ShortStringBytes(strValue);
    }
    // nStrings empty strings in the short form, written at once.
    template <size_t nStrings> static uint8_t* PutEmptyShortStrings(uint8_t* pOut)
    {
        uint8_t aHeaders[4 * nStrings];
        for (size_t i = 0; i < sizeof aHeaders; i += 4)
            PutShortStringHeader(aHeaders + i, 0);
        std::memcpy(pOut, aHeaders, sizeof aHeaders);
        return pOut + sizeof aHeaders;
    }
    // The same with the characters moved in whole blocks of kStringCopyBlock bytes, with no branch on
    // the length of a string of up to one block: the characters of a string that is not empty may be
    // read, and the span written, to the end of the block that holds the last of them (what lies past
    // the string there is garbage that later fields or the end of the span cover).
    static constexpr size_t kStringCopyBlock = 64;
    // bWideMoves: the caller may use 32-byte registers (its target has AVX2), so each block is moved
    // in two of them; elsewhere the compiler's own copy of a block in 16-byte moves is the fastest.
    template <bool bWideMoves = false>
    [[gnu::always_inline]] static uint8_t* PutShortStringInBlocks(uint8_t* pOut, std::u16string_view strValue)
    {
        uint8_t* pChars = PutShortStringHeader(pOut, strValue.size());
        if (strValue.empty())
            return pChars;
        const auto* pIn = reinterpret_cast<const uint8_t*>(strValue.data());
        const size_t nBytes = strValue.size() * sizeof(char16_t);
        CopyBlock<bWideMoves>(pChars, pIn);
        for (size_t nDone = kStringCopyBlock; nDone < nBytes; nDone += kStringCopyBlock)
            CopyBlock<bWideMoves>(pChars + nDone, pIn + nDone);
        return pChars + nBytes;
    }
    template <bool bWideMoves> [[gnu::always_inline]] static void CopyBlock(uint8_t* pOut, const uint8_t* pIn)
    {
#if defined(__GNUC__)
        if constexpr (bWideMoves) {
            typedef uint8_t CHalfBlock __attribute__((vector_size(kStringCopyBlock / 2)));
            CHalfBlock first;
            CHalfBlock second;
            std::memcpy(&first, pIn, sizeof first);
            std::memcpy(&second, pIn + sizeof first, sizeof second);
            std::memcpy(pOut, &first, sizeof first);
            std::memcpy(pOut + sizeof first, &second, sizeof second);
            return;
        }
#endif
        std::memcpy(pOut, pIn, kStringCopyBlock);
    }

    std::u16string ReadString();
    // The same into a string whose storage is reused, for readers that go through many strings.
    void ReadString(std::u16string& strValue);
    // Where the characters of the next string lie, for a reader that only looks at them: a UTF-16
    // string of fewer than 255 characters in bytes that outlive the archive, its nLength units in
    // little-endian order. Null, with nothing read, for any other string, which ReadString reads.
    const uint8_t* ReadShortStringInPlace(size_t& nLength)
    {
        const uint8_t* pUnits = m_pFile ? nullptr : ShortStringAt(0, nLength);
        if (pUnits)
            m_pCur = pUnits + 2 * nLength;
        return pUnits;
    }
    CCompactString ReadCompactString();
    // Fast path for bench/ModelBench.cpp load_over_floor (at most 1.2): the strings of a record in a
    // row, as ReadCompactString reads them one by one, with one call for all.
    void ReadCompactStrings(CCompactString* const* ppValues, size_t nCount);

private:
    // The characters of the string at the read position when it is a UTF-16 string of fewer than 255
    // characters with at least nSlack bytes after them, nearly every string of a menu; null for any
    // other. Reads nothing.
    const uint8_t* ShortStringAt(size_t nSlack, size_t& nLength) const
    {
        if (m_pEnd - m_pCur < 4)
            return nullptr;
        // One compare for the three marker bytes.
        const uint32_t nMarker = static_cast<uint32_t>(m_pCur[0]) | static_cast<uint32_t>(m_pCur[1]) << 8 |
                                 static_cast<uint32_t>(m_pCur[2]) << 16;
        if (nMarker != kShortStringMarker || m_pCur[3] == 0xFF)
            return nullptr;
        nLength = m_pCur[3];
        return static_cast<size_t>(m_pEnd - m_pCur) - 4 >= nLength * sizeof(char16_t) + nSlack ? m_pCur + 4 : nullptr;
    }
    uint8_t ReadByte();
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    uint64_t ReadUInt64();
    template <typename T> void WriteLittleEndian(T value)
    {
        uint8_t aBytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            aBytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
        Write(aBytes, sizeof aBytes);
    }
    template <typename T> T ReadLittleEndian()
    {
        uint8_t aBytes[sizeof(T)];
        Read(aBytes, sizeof aBytes);
        T value = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            value = static_cast<T>(value | (static_cast<T>(aBytes[i]) << (8 * i)));
        return value;
    }
    template <typename T> static uint8_t* PutLittleEndian(uint8_t* pOut, T value)
    {
        for (size_t i = 0; i < sizeof(T); ++i)
            pOut[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
        return pOut + sizeof(T);
    }
    // Copies of a few dozen bytes with fixed-size moves; the compiler's own inline form of a
    // variable-length copy starts up too slowly for menu captions. Where a caller's text is a short
    // literal the compiler warns about the branches for longer copies, which never run for it.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
#endif
    static void CopyShort(uint8_t* pOut, const void* pIn, size_t nBytes)
    {
        const auto* p = static_cast<const uint8_t*>(pIn);
        if (nBytes >= 32) {
            for (; nBytes > 32; nBytes -= 32, p += 32, pOut += 32)
                std::memcpy(pOut, p, 32);
            std::memcpy(pOut + nBytes - 32, p + nBytes - 32, 32);
        } else if (nBytes >= 16) {
            std::memcpy(pOut, p, 16);
            std::memcpy(pOut + nBytes - 16, p + nBytes - 16, 16);
        } else if (nBytes >= 8) {
            std::memcpy(pOut, p, 8);
            std::memcpy(pOut + nBytes - 8, p + nBytes - 8, 8);
        } else if (nBytes >= 4) {
            std::memcpy(pOut, p, 4);
            std::memcpy(pOut + nBytes - 4, p + nBytes - 4, 4);
        } else {
            for (size_t i = 0; i < nBytes; ++i)
                pOut[i] = p[i];
        }
    }
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    uint64_t ReadCheckedCount(uint64_t nMinBytes);
    void WriteSlow(const void* pData, size_t nBytes);
    uint8_t* MakeRoomForSpan(size_t nBytes);
    void WriteLongCount(uint64_t nCount);
    void WriteStringSlow(std::u16string_view strValue);
    void ReadSlow(void* pData, size_t nBytes);
    void FlushBuffer();
    void LengthenSink(size_t nBytes);

    struct CStringHeader {
        uint64_t nLength;
        bool bWide;
    };
    CStringHeader ReadStringHeader();
    void ReadStringCharacters(const CStringHeader& header, char16_t* pOut);

    bool Refill();  // file loading: false at the end of the file
    [[noreturn]] void ThrowEnd(uint64_t nOffset, const char* pszWhat) const;

    EMode m_mode;
    std::FILE* m_pFile = nullptr;
    std::vector<uint8_t>* m_pSink = nullptr;
    // Made at the first compact string read: every text of one load lies together, in reading order.
    CCompactStringArena* m_pTextArena = nullptr;

    // Loading: the current buffer and its unread bytes.
    const uint8_t* m_pBegin = nullptr;
    const uint8_t* m_pCur = nullptr;
    const uint8_t* m_pEnd = nullptr;
    uint64_t m_nConsumedBefore = 0;  // bytes of earlier buffers
    uint64_t m_nFileRemaining = 0;   // file bytes not yet in the buffer
    std::vector<uint8_t> m_buffer;   // file loading and file storing

    // Storing: fields go into a window of memory, so that writing one costs a few instructions. For
    // a file the window is a small buffer that stays in cache and is handed on in large pieces; for
    // a byte buffer it is the buffer's own end, lengthened a step at a time just ahead of the
    // writing, so that the bytes are not copied a second time.
    uint8_t* m_pOutBegin = nullptr;
    uint8_t* m_pOut = nullptr;
    uint8_t* m_pOutEnd = nullptr;
    uint64_t m_nHandedOn = 0;  // bytes written before the current window
};
