#pragma once
// Reading texts from outside as UTF-8.

#include <string>
#include <string_view>

// The first byte at which the text stops being well-formed UTF-8, or pEnd.
const char* FirstInvalidUtf8(const char* p, const char* pEnd);

// A page's bytes as UTF-8, the way a browser reads a page that names no character set: a byte order
// mark says UTF-8 or UTF-16; bytes that are not UTF-8 are Windows-1252. bConverted tells whether the
// bytes had to be read as Windows-1252.
std::string HtmlPageAsUtf8(std::string_view strBytes, bool& bWindows1252);
