#pragma once
// UTF-16 text helpers shared by every layer: formatting, case-insensitive comparison, search and
// replace, trimming and the conversions to and from UTF-8 and Windows-1252.

#include <cstdint>
#include <string>
#include <string_view>

// "%d" of a signed 32-bit value.
std::u16string FormatDecimal(int32_t nValue);

// The leading integer of a text the way _wtoi reads it: blanks skipped, an optional sign, then digits;
// anything else ends it. Out-of-range values clamp to the 32-bit limits; no digits give 0.
int32_t ParseLeadingInt(std::u16string_view strText);

// Unicode simple lower-case mapping of one code point; the one case function of the whole module.
char32_t LowerCodePoint(char32_t cp);

// Lower-cases every code point (surrogate pairs are mapped as one code point; a lone surrogate is kept).
std::u16string MakeLower(std::u16string_view strText);

// Compares after lower-casing both sides code point by code point; <0, 0 or >0.
int CompareNoCase(std::u16string_view strLeft, std::u16string_view strRight);
bool EqualsNoCase(std::u16string_view strLeft, std::u16string_view strRight);

// Replaces every non-overlapping occurrence of strFrom, left to right; returns how many were replaced.
// An empty strFrom replaces nothing.
size_t ReplaceAll(std::u16string& strText, std::u16string_view strFrom, std::u16string_view strTo);

// White space here is what iswspace accepts in the "C" locale: blank, tab, CR, LF, VT and FF.
bool IsBlankChar(char16_t ch);
void TrimRight(std::u16string& strText);
void TrimLeft(std::u16string& strText);

// Appends one code point, beyond U+FFFF as a surrogate pair.
void AppendCodePoint(std::u16string& strOut, char32_t cp);

// The value of a hexadecimal digit of either case, or -1 for any other character.
int HexDigitValue(char32_t ch);

// Invalid UTF-8 (bad lead or continuation bytes, overlong forms, surrogates, values beyond U+10FFFF)
// becomes U+FFFD, one for each maximal invalid subpart, as the Unicode standard recommends.
std::u16string Utf8ToUtf16(std::string_view strUtf8);

// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view strUtf16);

// Windows-1252 bytes to UTF-16; the five bytes the code page leaves undefined map to the same
// control code points, as Windows itself does.
std::u16string Windows1252ToUtf16(std::string_view strBytes);

// Field nIndex of strText split at chSeparator; empty when the text has fewer fields or nIndex < 0.
std::u16string_view GetField(std::u16string_view strText, int32_t nIndex, char16_t chSeparator);
