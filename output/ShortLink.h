#pragma once
// Fast path for bench/OutputBench.cpp BM_GetHtml, vs_memcpy at most 4; BM_GetHtmlInCache, in_cache_over_large at most 2.
// A loaded link of up to 32 characters, which may be read past its end as a loaded text may, is
// checked for the characters that the markup encodes in four fixed chunks, with no loop and no
// branch on its length; the writing pass moves the same chunks out whole and keeps them when the
// link needs no encoding, so that it reads the link once.

#include "output/CaptionLength.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Output {

#if defined(VANTRA_SHORT_CAPTIONS)
#define VANTRA_SHORT_LINKS 1
inline constexpr size_t g_nShortLink = 32;
// What reading a short link of at least one character in whole chunks reads past its end.
inline constexpr size_t g_nShortLinkPastEnd = (g_nShortLink - 1) * sizeof(char16_t);

// The first 32 characters of a link, and a bit for each of them that the link encoding changes:
// control characters and the double quote.
struct CShortLink {
    __m128i aChunks[4];
    uint32_t nEncoded;
};

[[gnu::always_inline]] inline CShortLink LoadShortLink(const char16_t* pLink)
{
    CShortLink link;
    const __m128i* pChunks = reinterpret_cast<const __m128i*>(pLink);
    __m128i aFound[4];
#pragma GCC unroll 4
    for (int n = 0; n < 4; ++n) {
        const __m128i chunk = _mm_loadu_si128(pChunks + n);
        link.aChunks[n] = chunk;
        const __m128i control = _mm_cmpeq_epi16(_mm_subs_epu16(chunk, _mm_set1_epi16(0x1F)), _mm_setzero_si128());
        aFound[n] = _mm_or_si128(_mm_or_si128(control, _mm_cmpeq_epi16(chunk, _mm_set1_epi16(0x7F))),
                                 _mm_cmpeq_epi16(chunk, _mm_set1_epi16(u'"')));
    }
    link.nEncoded = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(aFound[0], aFound[1]))) |
                    static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(aFound[2], aFound[3]))) << 16;
    return link;
}

// Whether a link, after which nReadPastEnd bytes may be read, is checked and written as a short one.
[[gnu::always_inline]] inline bool IsShortLink(std::u16string_view strLink, size_t nReadPastEnd)
{
    return nReadPastEnd >= g_nShortLinkPastEnd && strLink.size() - 1 < g_nShortLink;
}

// Whether a short link is written as it stands.
[[gnu::always_inline]] inline bool IsPlainShortLink(std::u16string_view strLink)
{
    return (LoadShortLink(strLink.data()).nEncoded & CaptionLanes(strLink.size())) == 0;
}

// Writes the 32 characters at pLink to pOut and returns the end of the short link's nLength of
// them, or null when the link needs encoding.
[[gnu::always_inline]] inline char16_t* CopyPlainShortLink(char16_t* pOut, std::u16string_view strLink)
{
    const CShortLink link = LoadShortLink(strLink.data());
#pragma GCC unroll 4
    for (int n = 0; n < 4; ++n)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut) + n, link.aChunks[n]);
    return (link.nEncoded & CaptionLanes(strLink.size())) == 0 ? pOut + strLink.size() : nullptr;
}
#else
inline bool IsShortLink(std::u16string_view, size_t)
{
    return false;
}
#endif

}  // namespace Output
