#pragma once
// Fast path for bench/OutputBench.cpp BM_GetHtml, vs_memcpy at most 4.
// How long an ASCII caption is once written: each blank becomes "&nbsp;" and "&", "<" and ">" their
// entities. The measuring pass of the markup writer asks this for every caption, so GCC and clang
// count in chunks of eight characters; the plain form beside it gives every other compiler the same
// answer, and the tests hold the two to each other.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Output {

// Each ASCII character of a caption as written: blank as "&nbsp;", "&", "<" and ">" as entities,
// every other one as itself. Characters above U+007F take the slow path.
struct CCaptionTable {
    struct CEntry {
        char16_t aText[8];
        size_t nLength;
    };
    CEntry aEntries[128] = {};

    constexpr CCaptionTable()
    {
        for (char16_t ch = 0; ch < 128; ++ch)
            aEntries[ch] = {{ch}, 1};
        aEntries[u' '] = {{u'&', u'n', u'b', u's', u'p', u';'}, 6};
        aEntries[u'&'] = {{u'&', u'a', u'm', u'p', u';'}, 5};
        aEntries[u'<'] = {{u'&', u'l', u't', u';'}, 4};
        aEntries[u'>'] = {{u'&', u'g', u't', u';'}, 4};
    }
};
inline constexpr CCaptionTable g_captionTable;

// AsciiCaptionLength one character at a time: the form for every compiler, and for captions too short
// or too long to count in chunks.
inline std::optional<size_t> AsciiCaptionLengthPlainly(std::u16string_view strText)
{
    size_t nLength = 0;
    char16_t chAll = 0;
    for (char16_t ch : strText) {
        nLength += g_captionTable.aEntries[ch & 0x7F].nLength;
        chAll |= ch;
    }
    if (chAll >= 0x80)
        return std::nullopt;
    return nLength;
}

#if defined(__GNUC__)
#define VANTRA_CAPTION_CHUNKS 1
// GCC and clang count captions eight characters at a time with their vector extension; other
// compilers take the plain form above, which gives the same lengths.

// Eight characters in one register; comparisons give all-ones lanes where they hold.
using CCharChunk = uint16_t __attribute__((vector_size(16)));
inline constexpr size_t g_nChunkChars = sizeof(CCharChunk) / sizeof(char16_t);

inline CCharChunk LoadChunk(const char16_t* pChars)
{
    CCharChunk chunk;
    std::memcpy(&chunk, pChars, sizeof chunk);
    return chunk;
}

constexpr CCharChunk Splat(uint16_t nValue)
{
    return CCharChunk{nValue, nValue, nValue, nValue, nValue, nValue, nValue, nValue};
}

// What the entities of a chunk's characters add to its length, lane by lane.
inline CCharChunk EntityExtra(CCharChunk chunk)
{
    const CCharChunk blanks = chunk == Splat(u' ');
    const CCharChunk ampersands = chunk == Splat(u'&');
    const CCharChunk brackets = (chunk == Splat(u'<')) | (chunk == Splat(u'>'));
    return (blanks & Splat(5)) + (ampersands & Splat(4)) + (brackets & Splat(3));
}

// Whether every lane of a comparison's result is clear.
#if defined(__SSE2__)
inline bool NoLaneSet(CCharChunk found)
{
    return _mm_movemask_epi8(reinterpret_cast<__m128i>(found)) == 0;
}
#else
inline bool NoLaneSet(CCharChunk found)
{
    uint16_t nFound = 0;
    for (size_t nLane = 0; nLane < g_nChunkChars; ++nLane)
        nFound |= found[nLane];
    return nFound == 0;
}
#endif

// The sum of the lanes of extra, or nothing when a lane of all is above U+007F.
#if defined(__SSE2__)
[[gnu::always_inline]] inline std::optional<size_t> SumOfLanes(CCharChunk extra, CCharChunk all)
{
    if (!NoLaneSet(all >= Splat(0x80)))
        return std::nullopt;
    __m128i sums = _mm_madd_epi16(reinterpret_cast<__m128i>(extra), _mm_set1_epi16(1));
    sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0x4E));
    sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0xB1));
    return static_cast<size_t>(_mm_cvtsi128_si32(sums));
}
#else
inline std::optional<size_t> SumOfLanes(CCharChunk extra, CCharChunk all)
{
    size_t nSum = 0;
    uint16_t nAll = 0;
    for (size_t nLane = 0; nLane < g_nChunkChars; ++nLane) {
        nSum += extra[nLane];
        nAll |= all[nLane];
    }
    if (nAll >= 0x80)
        return std::nullopt;
    return nSum;
}
#endif

// The written length of an ASCII caption, or nothing when it has a character above U+007F. The
// measuring pass asks this for every caption, so it counts eight characters at a time: the last chunk
// is read back from the caption's end with the lanes already counted masked off. A lane gains at
// most 5 a chunk, so the lanes stay below 2^15, which their sum reads them as signed, within the 4096
// chunks counted this way.
// Inlined so that the answer stays in registers.
[[gnu::always_inline]] inline std::optional<size_t> AsciiCaptionLengthInChunks(std::u16string_view strText)
{
    constexpr size_t nMaxChunked = 4096 * g_nChunkChars;
    if (strText.size() < g_nChunkChars || strText.size() > nMaxChunked)
        return AsciiCaptionLengthPlainly(strText);
    CCharChunk extra = {};
    CCharChunk all = {};
    size_t nPos = 0;
    for (; nPos + g_nChunkChars <= strText.size(); nPos += g_nChunkChars) {
        const CCharChunk chunk = LoadChunk(strText.data() + nPos);
        extra += EntityExtra(chunk);
        all |= chunk;
    }
    if (nPos < strText.size()) {
        constexpr CCharChunk aLanes = {0, 1, 2, 3, 4, 5, 6, 7};
        const auto nCounted = static_cast<uint16_t>(g_nChunkChars - (strText.size() - nPos));
        const CCharChunk unseen = aLanes >= Splat(nCounted);
        const CCharChunk chunk = LoadChunk(strText.data() + strText.size() - g_nChunkChars) & unseen;
        extra += EntityExtra(chunk);
        all |= chunk;
    }
    const std::optional<size_t> nExtra = SumOfLanes(extra, all);
    if (!nExtra)
        return std::nullopt;
    return strText.size() + *nExtra;
}

[[gnu::always_inline]] inline std::optional<size_t> AsciiCaptionLength(std::u16string_view strText)
{
    return AsciiCaptionLengthInChunks(strText);
}
#else
inline std::optional<size_t> AsciiCaptionLength(std::u16string_view strText)
{
    return AsciiCaptionLengthPlainly(strText);
}
#endif

#if defined(__SSE2__)
#define VANTRA_SHORT_CAPTIONS 1
// Most captions are a few words. One that may be read past its end, as a loaded text may, is read
// as two fixed blocks of 16 characters with no loop and no branch on its length, and the characters
// past its end are masked off.
inline constexpr size_t g_nShortCaption = 32;
// What reading a short caption of at least one character in whole blocks reads past its end.
inline constexpr size_t g_nShortCaptionPastEnd = (g_nShortCaption - 1) * sizeof(char16_t);

// The first 32 characters of a caption as bytes, which stand for the characters only where they are
// ASCII, and a bit for each character above U+007F.
struct CCaptionBytes {
    __m128i low;
    __m128i high;
    uint32_t nWide;
};

[[gnu::always_inline]] inline CCaptionBytes LoadCaptionBytes(const char16_t* pText)
{
    const __m128i* pBlocks = reinterpret_cast<const __m128i*>(pText);
    const __m128i a = _mm_loadu_si128(pBlocks);
    const __m128i b = _mm_loadu_si128(pBlocks + 1);
    const __m128i c = _mm_loadu_si128(pBlocks + 2);
    const __m128i d = _mm_loadu_si128(pBlocks + 3);
    // Adding 0x7F80 with saturation sets the top bit of exactly the characters above U+007F.
    const __m128i wide = _mm_set1_epi16(0x7F80);
    const auto nWideLow =
        static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(_mm_adds_epu16(a, wide), _mm_adds_epu16(b, wide))));
    const auto nWideHigh =
        static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(_mm_adds_epu16(c, wide), _mm_adds_epu16(d, wide))));
    return {_mm_packus_epi16(a, b), _mm_packus_epi16(c, d), nWideLow | nWideHigh << 16};
}

// A bit for each of the first nLength characters, nLength at most 32.
[[gnu::always_inline]] inline uint64_t CaptionLanes(size_t nLength)
{
    return (uint64_t{1} << nLength) - 1;
}

// What each byte's entity adds to the caption's length.
[[gnu::always_inline]] inline __m128i EntityExtraBytes(__m128i bytes)
{
    const __m128i blanks = _mm_and_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_set1_epi8(5));
    const __m128i ampersands = _mm_and_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')), _mm_set1_epi8(4));
    // "<" and ">" differ in one bit only.
    const __m128i brackets =
        _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(2)), _mm_set1_epi8('>')), _mm_set1_epi8(3));
    return _mm_or_si128(_mm_or_si128(blanks, ampersands), brackets);
}

// All ones in the first nCount bytes, nCount at most 16.
[[gnu::always_inline]] inline __m128i FirstBytes(size_t nCount)
{
    alignas(16) static constexpr uint8_t aLanes[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(aLanes + 16 - nCount));
}

// The written length of an ASCII caption of 1 to 32 characters after which g_nShortCaptionPastEnd
// bytes may be read, or nothing when it has a character above U+007F.
[[gnu::always_inline]] inline std::optional<size_t> ShortAsciiCaptionLength(std::u16string_view strText)
{
    const size_t nLength = strText.size();
    const CCaptionBytes bytes = LoadCaptionBytes(strText.data());
    if (bytes.nWide & CaptionLanes(nLength))
        return std::nullopt;
    const size_t nLow = std::min(nLength, size_t{16});
    const __m128i extra = _mm_add_epi8(_mm_and_si128(EntityExtraBytes(bytes.low), FirstBytes(nLow)),
                                       _mm_and_si128(EntityExtraBytes(bytes.high), FirstBytes(nLength - nLow)));
    const __m128i sums = _mm_sad_epu8(extra, _mm_setzero_si128());
    return nLength + static_cast<size_t>(_mm_cvtsi128_si32(_mm_add_epi32(sums, _mm_unpackhi_epi64(sums, sums))));
}

// Whether a caption, after which nReadPastEnd bytes may be read, is counted and written as a short one.
[[gnu::always_inline]] inline bool IsShortCaption(std::u16string_view strText, size_t nReadPastEnd)
{
    return nReadPastEnd >= g_nShortCaptionPastEnd && strText.size() - 1 < g_nShortCaption;
}

[[gnu::always_inline]] inline std::optional<size_t> AsciiCaptionLength(std::u16string_view strText, bool bShort)
{
    return bShort ? ShortAsciiCaptionLength(strText) : AsciiCaptionLength(strText);
}
#else
inline bool IsShortCaption(std::u16string_view, size_t)
{
    return false;
}

inline std::optional<size_t> AsciiCaptionLength(std::u16string_view strText, bool)
{
    return AsciiCaptionLength(strText);
}
#endif

}  // namespace Output
