#pragma once
// Fast path for bench/OutputBench.cpp BM_GetHtml, vs_memcpy at most 4; BM_GetHtmlInCache, in_cache_over_large at most 2.
// Writes an ASCII caption as the markup has it (blanks as "&nbsp;", "&", "<" and ">" as entities)
// straight into claimed output, without knowing its written length beforehand: the writing pass
// learns it as it goes, so a caption is read once there. Where SSE2 is at hand, eight characters at a
// time are checked for ASCII and written through the table without a branch on their kind.

#include "output/CaptionLength.h"
#include "output/MarkupSinks.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__SSE2__) && defined(VANTRA_CAPTION_CHUNKS)
#include <emmintrin.h>
#define VANTRA_CAPTION_SSE2 1
#endif

namespace Output {

// What a caption of nChars characters may need at most: six for each, and room for the last full
// move past its end. Beyond its written length the writer only scribbles on space that later writes
// cover.
constexpr size_t CaptionRoom(size_t nChars)
{
    return nChars * 6 + 8;
}

// One character at a time: each table entry is written whole and the output moves on by its length.
// Returns the end of the written text, or null when the caption holds a character above U+007F.
inline char16_t* WriteAsciiCaptionPlainly(char16_t* pOut, std::u16string_view strText)
{
    for (char16_t ch : strText) {
        if (ch >= 0x80)
            return nullptr;
        const CCaptionTable::CEntry& entry = g_captionTable.aEntries[ch];
        std::memcpy(pOut, entry.aText, sizeof entry.aText);
        pOut += entry.nLength;
    }
    return pOut;
}

#if defined(VANTRA_CAPTION_SSE2)
// Eight characters through the table with no branch on where the blanks fall: each entry is written
// whole and the output moves on by its length, which depends on the character alone, so that the
// steps overlap in the processor. The last characters are the lanes past nSkip of the chunk ending at
// the caption's end; the lanes before it write nothing that stays.
[[gnu::always_inline]] inline char16_t* WriteChunkByTable(char16_t* pOut, const char16_t* pIn, size_t nSkip)
{
#pragma GCC unroll 8
    for (size_t nLane = 0; nLane < g_nChunkChars; ++nLane) {
        const CCaptionTable::CEntry& entry = g_captionTable.aEntries[pIn[nLane] & 0x7F];
        std::memcpy(pOut, entry.aText, sizeof entry.aText);
        // A mask rather than a choice, so that no branch is taken on where the caption ends.
        pOut += entry.nLength & (size_t(0) - size_t(nLane >= nSkip));
    }
    return pOut;
}

inline bool IsAsciiChunk(CCharChunk chunk)
{
    return _mm_movemask_epi8(reinterpret_cast<__m128i>(chunk >= Splat(0x80))) == 0;
}

inline char16_t* WriteAsciiCaptionByTable(char16_t* pOut, std::u16string_view strText)
{
    if (strText.size() < g_nChunkChars)
        return WriteAsciiCaptionPlainly(pOut, strText);
    const char16_t* pIn = strText.data();
    const char16_t* const pEnd = pIn + strText.size();
    for (; pEnd - pIn >= static_cast<ptrdiff_t>(g_nChunkChars); pIn += g_nChunkChars) {
        if (!IsAsciiChunk(LoadChunk(pIn)))
            return nullptr;
        pOut = WriteChunkByTable(pOut, pIn, 0);
    }
    if (pIn == pEnd)
        return pOut;
    if (!IsAsciiChunk(LoadChunk(pEnd - g_nChunkChars)))
        return nullptr;
    return WriteChunkByTable(pOut, pEnd - g_nChunkChars, g_nChunkChars - static_cast<size_t>(pEnd - pIn));
}

inline char16_t* WriteAsciiCaption(char16_t* pOut, std::u16string_view strText)
{
    return WriteAsciiCaptionByTable(pOut, strText);
}
#else
inline char16_t* WriteAsciiCaption(char16_t* pOut, std::u16string_view strText)
{
    return WriteAsciiCaptionPlainly(pOut, strText);
}
#endif

}  // namespace Output
