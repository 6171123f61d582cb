#pragma once
// Fast path for bench/OutputBench.cpp BM_GetHtml, vs_memcpy at most 4; BM_GetHtmlInCache, in_cache_over_large at most 2.
// Writes an ASCII caption as the markup has it (blanks as "&nbsp;", "&", "<" and ">" as entities)
// straight into claimed output, without knowing its written length beforehand: the writing pass
// learns it as it goes, so a caption is read once there. Where SSE2 is at hand, eight characters at a
// time are checked for ASCII and written through the table without a branch on their kind.

#include "output/CaptionLength.h"
#include "output/MarkupSinks.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__SSE2__) && defined(VANTRA_CAPTION_CHUNKS)
#include <emmintrin.h>
#define VANTRA_CAPTION_SSE2 1
#endif

namespace Output {

// What a caption of nChars characters may need at most: six for each, and room for the last full
// moves past its end. Beyond its written length the writer only scribbles on space that later writes
// cover.
constexpr size_t CaptionRoom(size_t nChars)
{
    return nChars * 6 + 16;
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

#if defined(VANTRA_SHORT_CAPTIONS)
// The blanks of a short caption's bytes and its other characters that the markup encodes, a bit each.
struct CEncodedBits {
    uint64_t nBlanks;
    uint64_t nOthers;
};

[[gnu::always_inline]] inline CEncodedBits EncodedBits(const CCaptionBytes& bytes, uint64_t nLanes)
{
    auto bits = [](__m128i found) { return static_cast<uint32_t>(_mm_movemask_epi8(found)); };
    auto blanks = [&](__m128i chunk) { return bits(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '))); };
    auto others = [&](__m128i chunk) {
        // "<" and ">" differ in one bit only.
        return bits(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('&')),
                                 _mm_cmpeq_epi8(_mm_or_si128(chunk, _mm_set1_epi8(2)), _mm_set1_epi8('>'))));
    };
    return {(uint64_t{blanks(bytes.high)} << 16 | blanks(bytes.low)) & nLanes,
            (uint64_t{others(bytes.high)} << 16 | others(bytes.low)) & nLanes};
}

// The runs of a short caption between the characters of nEncoded (a bit each) and their entities.
// Each step moves the plain run up to the next encoded character in one or two fixed moves and then
// that character's entity; a step at the caption's end writes its last run and nothing more. Three
// steps, enough for a caption of three words, run whatever the caption holds, so that the number of
// blanks takes no branch; further ones follow only where more are left. Each step's position follows
// from the last with no load in between, where the entities are all blanks.
template <bool bBlanksOnly>
[[gnu::always_inline]] inline char16_t* WriteEncodedRuns(char16_t* pOut, const char16_t* pIn, size_t nLength,
                                                         uint64_t nEncoded)
{
    const uint64_t nEnd = uint64_t{1} << nLength;
    size_t nPos = 0;
    auto step = [&]() {
        const auto nAt = static_cast<size_t>(__builtin_ctzll(nEncoded | nEnd));
        const size_t nRun = nAt - nPos;
        std::memcpy(pOut, pIn + nPos, 16 * sizeof(char16_t));
        if (nRun > 16) [[unlikely]]
            std::memcpy(pOut + 16, pIn + nPos + 16, 16 * sizeof(char16_t));
        pOut += nRun;
        // 1 for an encoded character, 0 at the end, where the step leaves everything as it is.
        const size_t nEntity = nEncoded != 0;
        const CCaptionTable::CEntry& entry = g_captionTable.aEntries[bBlanksOnly ? u' ' : pIn[nAt] & 0x7F];
        std::memcpy(pOut, entry.aText, sizeof entry.aText);
        pOut += entry.nLength & (size_t{0} - nEntity);
        nPos = nAt + nEntity;
        nEncoded &= nEncoded - 1;
    };
    step();
    step();
    step();
    while (nPos < nLength)
        [[unlikely]] step();
    return pOut;
}

// Writes an ASCII caption of 1 to 32 characters after which g_nShortCaptionPastEnd bytes may be read;
// returns the end of the written text, or null when the caption holds a character above U+007F.
[[gnu::always_inline]] inline char16_t* WriteShortAsciiCaption(char16_t* pOut, std::u16string_view strText)
{
    const CCaptionBytes bytes = LoadCaptionBytes(strText.data());
    const uint64_t nLanes = CaptionLanes(strText.size());
    if (bytes.nWide & nLanes)
        return nullptr;
    const CEncodedBits encoded = EncodedBits(bytes, nLanes);
    if (encoded.nOthers == 0) [[likely]]
        return WriteEncodedRuns<true>(pOut, strText.data(), strText.size(), encoded.nBlanks);
    return WriteEncodedRuns<false>(pOut, strText.data(), strText.size(), encoded.nBlanks | encoded.nOthers);
}

// bShort as IsShortCaption says.
[[gnu::always_inline]] inline char16_t* WriteAsciiCaption(char16_t* pOut, std::u16string_view strText, bool bShort)
{
    return bShort ? WriteShortAsciiCaption(pOut, strText) : WriteAsciiCaption(pOut, strText);
}
#else
inline char16_t* WriteAsciiCaption(char16_t* pOut, std::u16string_view strText, bool)
{
    return WriteAsciiCaption(pOut, strText);
}
#endif

}  // namespace Output
