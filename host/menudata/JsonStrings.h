#pragma once
// JSON string literals to and from the module's UTF-16 texts. Any sequence of UTF-16 units survives
// the trip: a unit that is half of no pair is written as its \u escape and read back as that unit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
