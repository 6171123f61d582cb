#pragma once
// Writes an ASCII caption as the markup has it (blanks as "&nbsp;", "&", "<" and ">" as entities)
// straight into claimed output, without knowing its written length beforehand: the writing pass
// learns it as it goes, so a caption is read once there. Where SSE2 is at hand, plain characters are
// copied eight at a time and only the characters that need an entity are looked at one by one.

#include "CaptionLength.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__SSE2__) && defined(VANTRA_CAPTION_CHUNKS)
#include <emmintrin.h>
#define VANTRA_CAPTION_RUNS 1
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

#if defined(VANTRA_CAPTION_RUNS)
// Bit 2i of the mask is set where lane i of the chunk needs more than itself written.
inline unsigned SpecialLanes(CCharChunk chunk)
{
    const CCharChunk special = (chunk == Splat(u' ')) | (chunk == Splat(u'&')) | (chunk == Splat(u'<')) |
                               (chunk == Splat(u'>')) | (chunk >= Splat(0x80));
    return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(special)));
}

// Each step copies the next eight characters whole, then keeps them up to the first one that needs an
// entity and writes that entity over the rest; the last few characters go one at a time.
inline char16_t* WriteAsciiCaptionInRuns(char16_t* pOut, std::u16string_view strText)
{
    const char16_t* pIn = strText.data();
    const char16_t* const pEnd = pIn + strText.size();
    while (pEnd - pIn >= static_cast<ptrdiff_t>(g_nChunkChars)) {
        const CCharChunk chunk = LoadChunk(pIn);
        std::memcpy(pOut, &chunk, sizeof chunk);
        const unsigned nSpecial = SpecialLanes(chunk);
        if (nSpecial == 0) {
            pIn += g_nChunkChars;
            pOut += g_nChunkChars;
            continue;
        }
        const size_t nPlain = static_cast<size_t>(__builtin_ctz(nSpecial)) / 2;
        pIn += nPlain;
        pOut += nPlain;
        if (*pIn >= 0x80)
            return nullptr;
        const CCaptionTable::CEntry& entry = g_captionTable.aEntries[*pIn++];
        std::memcpy(pOut, entry.aText, sizeof entry.aText);
        pOut += entry.nLength;
    }
    return WriteAsciiCaptionPlainly(pOut, std::u16string_view(pIn, static_cast<size_t>(pEnd - pIn)));
}

inline char16_t* WriteAsciiCaption(char16_t* pOut, std::u16string_view strText)
{
    return WriteAsciiCaptionInRuns(pOut, strText);
}
#else
inline char16_t* WriteAsciiCaption(char16_t* pOut, std::u16string_view strText)
{
    return WriteAsciiCaptionPlainly(pOut, strText);
}
#endif

}  // namespace Output
