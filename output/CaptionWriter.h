#pragma once
// Writes an ASCII caption as the markup has it (blanks as "&nbsp;", "&", "<" and ">" as entities)
// straight into claimed output, without knowing its written length beforehand: the writing pass
// learns it as it goes, so a caption is read once there. Where SSE2 is at hand, plain characters are
// copied eight at a time and only the characters that need an entity are looked at one by one.

#include "output/CaptionLength.h"
#include "output/MarkupSinks.h"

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

// Writes an entity, or refuses a character above U+007F with null.
inline char16_t* WriteCaptionEntity(char16_t* pOut, char16_t ch)
{
    if (ch >= 0x80)
        return nullptr;
    const CCaptionTable::CEntry& entry = g_captionTable.aEntries[ch];
    std::memcpy(pOut, entry.aText, sizeof entry.aText);
    return pOut + entry.nLength;
}

// The last characters, fewer than a chunk, of a caption at least a chunk long: their chunk is read
// back from the caption's end, the lanes already written shifted out of its mask, and the runs
// between entities copied exactly.
inline char16_t* WriteCaptionTail(char16_t* pOut, const char16_t* pIn, const char16_t* pEnd)
{
    const auto nDone = static_cast<unsigned>(g_nChunkChars - static_cast<size_t>(pEnd - pIn));
    unsigned nSpecial = SpecialLanes(LoadChunk(pEnd - g_nChunkChars)) >> (2 * nDone);
    while (pOut) {
        const size_t nPlain =
            nSpecial ? static_cast<size_t>(__builtin_ctz(nSpecial)) / 2 : static_cast<size_t>(pEnd - pIn);
        CopyCharacters(pOut, pIn, nPlain);
        pOut += nPlain;
        pIn += nPlain;
        if (pIn == pEnd)
            return pOut;
        pOut = WriteCaptionEntity(pOut, *pIn++);
        nSpecial >>= 2 * (nPlain + 1);
    }
    return nullptr;
}

// Each step copies the next eight characters whole, then keeps them up to the first one that needs an
// entity and writes that entity over the rest; the last few characters go by the mask of their chunk.
inline char16_t* WriteAsciiCaptionInRuns(char16_t* pOut, std::u16string_view strText)
{
    if (strText.size() < g_nChunkChars)
        return WriteAsciiCaptionPlainly(pOut, strText);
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
        pOut = WriteCaptionEntity(pOut + nPlain, *pIn++);
        if (!pOut)
            return nullptr;
    }
    return pIn == pEnd ? pOut : WriteCaptionTail(pOut, pIn, pEnd);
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
