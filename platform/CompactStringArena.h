#pragma once
// Lays out the texts it builds back to back in large chunks, in the order they are built, so that a
// tree loaded in pre-order reads its texts from consecutive memory instead of one heap block each.
// A chunk counts the handles of all its texts and goes when the last of them does; a text may
// outlive the arena and the tree that it was loaded for, in any copy that shares it.

#include "platform/CompactString.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

class CCompactStringArena {
public:
    CCompactStringArena() noexcept = default;
    ~CCompactStringArena() { ReleaseChunk(m_pChunk); }
    CCompactStringArena(const CCompactStringArena&) = delete;
    CCompactStringArena& operator=(const CCompactStringArena&) = delete;

    // As CCompactString::Build, with the text placed after the one built before it.
    template <typename TFill> CCompactString Build(size_t nLength, TFill&& fill)
    {
        if (nLength == 0)
            return CCompactString();
        CCompactString strValue(NewText(nLength));
        fill(CCompactString::Characters(strValue.m_pWord));
        return strValue;
    }

    // A text of nLength characters copied from pChars in whole blocks of kCopyBlock bytes, with no
    // branch on the length for a text of up to one block; pChars may be read to the end of the block
    // that holds its last character. The bytes written past the text lie in the chunk's room for the
    // texts to come, or in the room that every chunk keeps past its end.
    static constexpr size_t kCopyBlock = 64;
    CCompactString CopyInBlocks(const uint8_t* pChars, size_t nLength)
    {
        static_assert(kCopyBlock <= CCompactString::kReadPastEnd);
        if (nLength == 0 || nLength > CCompactString::kPackedLengthMask)  // none, or a block of its own
            return Build(nLength, [&](char16_t* pOut) { std::memcpy(pOut, pChars, nLength * sizeof(char16_t)); });
        CCompactString strValue(NewText(nLength));
        auto* pOut = reinterpret_cast<uint8_t*>(CCompactString::Characters(strValue.m_pWord));
        const size_t nBytes = nLength * sizeof(char16_t);
        size_t nDone = 0;
        do {
            std::memcpy(pOut + nDone, pChars + nDone, kCopyBlock);
            nDone += kCopyBlock;
        } while (nDone < nBytes);
        return strValue;
    }

private:
    friend class CCompactString;

    // A chunk's header; its texts follow it, each a word and its characters at a four-byte step.
    struct alignas(8) CChunk {
        std::atomic<size_t> nHandles;  // handles of its texts, plus one while the arena fills it
        size_t nCapacity;              // bytes for texts after the header
    };

    CCompactString::CWord* NewText(size_t nLength);
    void StartChunk(size_t nAtLeast);
    static CChunk* ChunkOf(CCompactString::CWord* pWord) noexcept;
    static void ShareChunkOf(CCompactString::CWord* pWord) noexcept;
    static void UnshareChunkOf(CCompactString::CWord* pWord) noexcept;
    static void ReleaseChunk(CChunk* pChunk) noexcept;

    CChunk* m_pChunk = nullptr;
    size_t m_nUsed = 0;  // bytes of the current chunk given to texts
    size_t m_nNextTotal = 0;
};
