#pragma once
// JSON string literals to and from the module's UTF-16 texts. Any sequence of UTF-16 units survives
// the trip: a unit that is half of no pair is written as its \u escape and read back as that unit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Appends the text as a quoted JSON string in UTF-8. Quotes, backslashes, control characters,
// U+2028, U+2029 and lone surrogates are escaped; everything else is written as it is.
void AppendJsonString(std::string& strOut, std::u16string_view strText);

// The same string written at pOut, which has room for JsonStringRoom bytes; returns its end.
char* PutJsonString(char* pOut, std::u16string_view strText);
// The same for a text of nUnits UTF-16 units given as little-endian bytes, as a block holds them.
char* PutJsonString(char* pOut, const uint8_t* pUnits, size_t nUnits);
inline constexpr size_t JsonStringRoom(size_t nUnits)
{
    return 6 * nUnits + 2;
}

#if defined(__SSE2__)
// Units narrowed to bytes; bit i of the result is set where byte i is not plain ASCII, that is a
// quote, a backslash, or a unit that was below 0x20 or above 0x7F: a unit above 0xFF saturates to
// 0xFF, one above 0x7FFF to 0, both below 0x20 as signed bytes.
[[gnu::always_inline]] inline unsigned JsonSpecialBytes(__m128i bytes)
{
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))),
                                         _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)));
    return static_cast<unsigned>(_mm_movemask_epi8(special));
}

// The sixteen little-endian units at p stored as sixteen bytes at pOut; the units that are not plain.
[[gnu::always_inline]] inline unsigned PutSixteenNarrowed(char* pOut, const uint8_t* p)
{
    const __m128i bytes = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut), bytes);
    return JsonSpecialBytes(bytes);
}
#endif

// Fast path for bench/MenuDataBench.cpp export_over_store (at most 3): a text of 1 to
// kMaxPlainRunUnits units, all plain ASCII, written as PutJsonString writes it, sixteen units at a
// time with whole-vector moves. Its bytes are read to the end of its last sixteen units, up to
// kPlainRunReadBytes from their start, and up to kPlainRunRoom bytes are written at pOut. Null, with
// garbage written, when a unit needs more than its byte: PutJsonString writes the text then.
inline constexpr size_t kMaxPlainRunUnits = 64;
inline constexpr size_t kPlainRunReadBytes = 2 * kMaxPlainRunUnits;
inline constexpr size_t kPlainRunRoom = kMaxPlainRunUnits + 2;
[[gnu::always_inline]] inline char* PutPlainJsonString(char* pOut, const uint8_t* pUnits, size_t nUnits)
{
#if defined(__SSE2__)
    *pOut = '"';
    unsigned nSpecial = 0;
    size_t n = 0;
    for (; n + 16 < nUnits; n += 16)
        nSpecial |= PutSixteenNarrowed(pOut + 1 + n, pUnits + 2 * n);
    // The last sixteen, of which the units past the text do not count.
    nSpecial |= PutSixteenNarrowed(pOut + 1 + n, pUnits + 2 * n) & ((2u << (nUnits - n - 1)) - 1);
    pOut[nUnits + 1] = '"';
    return nSpecial == 0 ? pOut + nUnits + 2 : nullptr;
#else
    (void)pOut;
    (void)pUnits;
    (void)nUnits;
    return nullptr;
#endif
}

// Decodes the body of a JSON string literal, pszBody pointing just after its opening quote, into
// strOut; returns where decoding stopped: at the closing quote, or at a backslash that begins none
// of JSON's escapes (IsBadEscapeAt), which the caller refuses. The literal must be valid UTF-8 (the
// parser has checked that, not its escapes) and end with its closing quote before pszEnd.
const char* DecodeJsonString(const char* pszBody, const char* pszEnd, std::u16string& strOut);

// The same decoding written as UTF-16 little-endian bytes at pOut, for a reader that builds a block:
// the number of units and where decoding stopped. Each byte of the body gives at most one unit, and
// plain ASCII goes out eight units at a time: pOut needs two bytes of room per byte up to the closing
// quote and kDecodeSlackBytes more, which the units written last may run over.
inline constexpr size_t kDecodeSlackBytes = 16;
struct CDecodedUnits {
    size_t nUnits;
    const char* pStop;
};
CDecodedUnits DecodeJsonStringInPlace(const char* pszBody, const char* pszEnd, uint8_t* pOut);

// Whether decoding stopped at a backslash that begins no escape rather than at the closing quote.
bool IsBadEscapeAt(const char* pStop, const char* pszEnd);
