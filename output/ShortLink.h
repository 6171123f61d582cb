#pragma once
// Fast path for bench/OutputBench.cpp BM_GetHtml, vs_memcpy at most 4; BM_GetHtmlInCache, in_cache_over_large at most 2.
// A loaded link of up to 64 characters, which may be read past its end as a loaded text may, is
// checked for the characters that the markup encodes in one or two fixed blocks of 32, with no loop
// and no branch on its length within a block; the writing pass moves the same blocks out whole and
// keeps them when the link needs no encoding, so that it reads the link once.

#include "output/CaptionLength.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Output {

#if defined(VANTRA_SHORT_CAPTIONS)
#define VANTRA_SHORT_LINKS 1
// A link is read as one block of 32 characters, or as two for one of 33 to 64: the first 32 and the
// 32 that end the link, which overlap.
inline constexpr size_t g_nShortLinkBlock = 32;
inline constexpr size_t g_nShortLink = 2 * g_nShortLinkBlock;
// What reading a link of at least one character in whole blocks reads past its end.
inline constexpr size_t g_nShortLinkPastEnd = (g_nShortLinkBlock - 1) * sizeof(char16_t);

// 32 characters of a link, and a bit for each of them that the link encoding changes: control
// characters and the double quote.
struct CLinkBlock {
    __m128i aChunks[4];
    uint32_t nEncoded;
};

[[gnu::always_inline]] inline CLinkBlock LoadLinkBlock(const char16_t* pLink)
{
    CLinkBlock block;
    const __m128i* pChunks = reinterpret_cast<const __m128i*>(pLink);
    __m128i aFound[4];
#pragma GCC unroll 4
    for (int n = 0; n < 4; ++n) {
        const __m128i chunk = _mm_loadu_si128(pChunks + n);
        block.aChunks[n] = chunk;
        const __m128i control = _mm_cmpeq_epi16(_mm_subs_epu16(chunk, _mm_set1_epi16(0x1F)), _mm_setzero_si128());
        aFound[n] = _mm_or_si128(_mm_or_si128(control, _mm_cmpeq_epi16(chunk, _mm_set1_epi16(0x7F))),
                                 _mm_cmpeq_epi16(chunk, _mm_set1_epi16(u'"')));
    }
    block.nEncoded = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(aFound[0], aFound[1]))) |
                     static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(aFound[2], aFound[3]))) << 16;
    return block;
}

[[gnu::always_inline]] inline void StoreLinkBlock(char16_t* pOut, const CLinkBlock& block)
{
#pragma GCC unroll 4
    for (int n = 0; n < 4; ++n)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut) + n, block.aChunks[n]);
}

// Whether a link, after which nReadPastEnd bytes may be read, is checked and written in blocks.
[[gnu::always_inline]] inline bool IsShortLink(std::u16string_view strLink, size_t nReadPastEnd)
{
    return nReadPastEnd >= g_nShortLinkPastEnd && strLink.size() - 1 < g_nShortLink;
}

// Whether the encoding leaves a short link's characters as they are, given its first block and,
// for one longer than a block, its last.
[[gnu::always_inline]] inline bool IsPlainShortLink(std::u16string_view strLink)
{
    const CLinkBlock first = LoadLinkBlock(strLink.data());
    if (strLink.size() <= g_nShortLinkBlock)
        return (first.nEncoded & CaptionLanes(strLink.size())) == 0;
    return (first.nEncoded | LoadLinkBlock(strLink.data() + strLink.size() - g_nShortLinkBlock).nEncoded) == 0;
}

// The room a short link's copy writes: its whole blocks.
[[gnu::always_inline]] inline size_t ShortLinkRoom(std::u16string_view strLink)
{
    return std::max(strLink.size(), g_nShortLinkBlock);
}

// Writes a short link's blocks to pOut and returns the end of the link, or null when it needs
// encoding.
[[gnu::always_inline]] inline char16_t* CopyPlainShortLink(char16_t* pOut, std::u16string_view strLink)
{
    const CLinkBlock first = LoadLinkBlock(strLink.data());
    StoreLinkBlock(pOut, first);
    if (strLink.size() <= g_nShortLinkBlock)
        return (first.nEncoded & CaptionLanes(strLink.size())) == 0 ? pOut + strLink.size() : nullptr;
    const CLinkBlock last = LoadLinkBlock(strLink.data() + strLink.size() - g_nShortLinkBlock);
    StoreLinkBlock(pOut + strLink.size() - g_nShortLinkBlock, last);
    return (first.nEncoded | last.nEncoded) == 0 ? pOut + strLink.size() : nullptr;
}
#else
inline bool IsShortLink(std::u16string_view, size_t)
{
    return false;
}
#endif

}  // namespace Output
