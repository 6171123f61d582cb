#include "platform/CompactStringArena.h"

#include <cstdlib>
#include <new>

namespace {
using CWord = std::atomic<uint32_t>;
// A packed text's word holds its length in the low bits and its distance from the chunk's start, in
// four-byte steps, above them; this bounds both the chunk and the packed text.
constexpr int kOffsetBits = 31 - 13;
constexpr size_t kLargestChunkTotal = size_t{4} << kOffsetBits;
// Chunks start small, so that loading a handful of texts keeps no large block alive, and double up
// to the largest that the word can address.
constexpr size_t kFirstChunkTotal = 4 * 1024;
constexpr size_t kLongestPackedText = (1u << 13) - 1;

size_t TextBytes(size_t nLength)
{
    return (sizeof(CWord) + nLength * sizeof(char16_t) + 3) & ~size_t{3};
}
}  // namespace

CCompactString::CWord* CCompactStringArena::NewText(size_t nLength)
{
    // A long text gets a block of its own, so that it cannot pin a chunk of short ones.
    if (nLength > kLongestPackedText)
        return CCompactString::NewHeapText(nLength);
    const size_t nBytes = TextBytes(nLength);
    if (!m_pChunk || m_pChunk->nCapacity - m_nUsed < nBytes)
        StartChunk(nBytes);
    const size_t nOffset = sizeof(CChunk) + m_nUsed;
    void* pPlace = reinterpret_cast<char*>(m_pChunk) + nOffset;
    const uint32_t nWord = CCompactString::kPacked |
                           static_cast<uint32_t>(nOffset / 4) << CCompactString::kPackedLengthBits |
                           static_cast<uint32_t>(nLength);
    m_nUsed += nBytes;
    m_pChunk->nHandles.fetch_add(1, std::memory_order_relaxed);
    return new (pPlace) CWord(nWord);
}

void CCompactStringArena::StartChunk(size_t nAtLeast)
{
    size_t nTotal = m_nNextTotal ? m_nNextTotal : kFirstChunkTotal;
    while (nTotal - sizeof(CChunk) < nAtLeast)
        nTotal *= 2;
    // Past its last text a chunk has room for a block copy to read on (CCompactString::kReadPastEnd).
    void* pMemory = std::malloc(nTotal + CCompactString::kReadPastEnd);
    if (!pMemory)
        throw std::bad_alloc();
    ReleaseChunk(m_pChunk);
    m_pChunk = new (pMemory) CChunk{{1}, nTotal - sizeof(CChunk)};
    m_nUsed = 0;
    m_nNextTotal = nTotal < kLargestChunkTotal ? nTotal * 2 : kLargestChunkTotal;
}

CCompactStringArena::CChunk* CCompactStringArena::ChunkOf(CCompactString::CWord* pWord) noexcept
{
    const uint32_t nWord = pWord->load(std::memory_order_relaxed);
    const size_t nOffset = size_t{(nWord & ~CCompactString::kPacked) >> CCompactString::kPackedLengthBits} * 4;
    return reinterpret_cast<CChunk*>(reinterpret_cast<char*>(pWord) - nOffset);
}

void CCompactStringArena::ShareChunkOf(CCompactString::CWord* pWord) noexcept
{
    ChunkOf(pWord)->nHandles.fetch_add(1, std::memory_order_relaxed);
}

void CCompactStringArena::UnshareChunkOf(CCompactString::CWord* pWord) noexcept
{
    ReleaseChunk(ChunkOf(pWord));
}

void CCompactStringArena::ReleaseChunk(CChunk* pChunk) noexcept
{
    if (pChunk && pChunk->nHandles.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        pChunk->~CChunk();
        std::free(pChunk);
    }
}
