#pragma once
// A binary stream over a byte buffer or a file, either storing or loading, with the little-endian
// integer, count and string encodings of the host's project archive.

#include "CompactString.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#define VANTRA_VISIBLE __attribute__((visibility("default")))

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
    explicit CArchive(std::span<const uint8_t> data);
    // Storing by appending to a buffer that outlives the archive.
    explicit CArchive(std::vector<uint8_t>& sink);
    // A file opened by the caller, read from or written to at its current position; loading needs
    // a regular file, whose size bounds what may be read.
    CArchive(std::FILE* pFile, EMode mode);
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    // Bytes read or written so far.
    uint64_t GetPosition() const;
    // Bytes a loading archive can still deliver.
    uint64_t GetRemaining() const;

    // Writes out what a file archive still buffers; raises writeFailed on error.
    void Flush();

    void Write(const void* pData, size_t nBytes);
    void Read(void* pData, size_t nBytes);

    CArchive& operator<<(int32_t nValue);
    CArchive& operator>>(int32_t& nValue);
    CArchive& operator<<(uint32_t nValue);
    CArchive& operator>>(uint32_t& nValue);

    void WriteCount(uint64_t nCount);
    uint64_t ReadCount();
    // A count of elements that each take at least nMinBytes: more than the rest of the stream can
    // hold raises badCount before anyone allocates for them.
    uint64_t ReadCount(uint64_t nMinBytes);

    void WriteString(std::u16string_view strValue);
    std::u16string ReadString();
    CCompactString ReadCompactString();

private:
    uint8_t ReadByte();
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    uint64_t ReadUInt64();
    template <typename T> void WriteLittleEndian(T value);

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

    // Loading: the current buffer and its unread bytes.
    const uint8_t* m_pBegin = nullptr;
    const uint8_t* m_pCur = nullptr;
    const uint8_t* m_pEnd = nullptr;
    uint64_t m_nConsumedBefore = 0;  // bytes of earlier buffers
    uint64_t m_nFileRemaining = 0;   // file bytes not yet in the buffer
    std::vector<uint8_t> m_buffer;   // file archives only

    uint64_t m_nWritten = 0;
};
