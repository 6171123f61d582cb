#pragma once
// Fast path for bench/SiteStructureBench.cpp speed_vs_pugixml (at least 1.2) and small_over_large_speed (at least 0.5).
// Finding the reader's markers in UTF-16 text. Where SSE2 is at hand, eight characters are compared
// at a time: most of a site structure lies inside tags, between markers far apart.

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first character from p on that is chFirst or chSecond, or pEnd.
inline const char16_t* FindEither(const char16_t* p, const char16_t* pEnd, char16_t chFirst, char16_t chSecond)
{
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(static_cast<short>(chFirst));
    const __m128i second = _mm_set1_epi16(static_cast<short>(chSecond));
    for (; pEnd - p >= 8; p += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i found = _mm_or_si128(_mm_cmpeq_epi16(chunk, first), _mm_cmpeq_epi16(chunk, second));
        // Two mask bits a character, both set where it matched.
        if (const int nMask = _mm_movemask_epi8(found))
            return p + __builtin_ctz(static_cast<unsigned>(nMask)) / 2;
    }
#endif
    while (p != pEnd && *p != chFirst && *p != chSecond)
        ++p;
    return p;
}

inline const char16_t* FindChar(const char16_t* p, const char16_t* pEnd, char16_t ch)
{
    return FindEither(p, pEnd, ch, ch);
}
