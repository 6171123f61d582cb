/*
 * Checks bytes for well-formed UTF-8 and turns a page's bytes into UTF-8. The page reader goes by
 * a leading byte order mark first and uses the check to choose between keeping the bytes and
 * converting them from Windows-1252.
 */
#include "host/menudata/TextEncoding.h"

#include "platform/WideString.h"

#include <cstdint>

const char* FirstInvalidUtf8(const char* p, const char* pEnd)
{
    while (p < pEnd) {
        const auto ch = static_cast<unsigned char>(*p);
        const size_t nLength = ch < 0x80 ? 1 : (ch >> 5) == 6 ? 2 : (ch >> 4) == 14 ? 3 : (ch >> 3) == 30 ? 4 : 0;
        // A stray continuation byte gets length 0, and a sequence cut off by pEnd stops here
        // before any byte past the end is read.
        if (nLength == 0 || static_cast<size_t>(pEnd - p) < nLength)
            return p;
        uint32_t nCode = nLength == 1 ? ch : ch & (0x7Fu >> nLength);
        for (size_t i = 1; i < nLength; ++i) {
            const auto chNext = static_cast<unsigned char>(p[i]);
            if ((chNext & 0xC0) != 0x80)
                return p;
            nCode = (nCode << 6) | (chNext & 0x3Fu);
        }
        // The smallest code each length may carry, indexed by length, which refuses overlong
        // forms: C0 80 decodes to 0, below 0x80. C3 A9 gives 0xE9 and passes.
        constexpr uint32_t aMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (nCode < aMin[nLength] || nCode > 0x10FFFF || (nCode >= 0xD800 && nCode <= 0xDFFF))
            return p;
        p += nLength;
    }
    return pEnd;
}

namespace {

std::u16string Utf16Units(std::string_view strBytes, bool bBigEndian)
{
    // Halving the size rounds down, so an odd last byte is left out.
    std::u16string strText(strBytes.size() / 2, u'\0');
    for (size_t i = 0; i < strText.size(); ++i) {
        const auto chFirst = static_cast<unsigned char>(strBytes[2 * i]);
        const auto chSecond = static_cast<unsigned char>(strBytes[2 * i + 1]);
        strText[i] = static_cast<char16_t>(bBigEndian ? (chFirst << 8) | chSecond : (chSecond << 8) | chFirst);
    }
    return strText;
}

}  // namespace

std::string HtmlPageAsUtf8(std::string_view strBytes, bool& bWindows1252)
{
    bWindows1252 = false;
    // Only the mark is dropped here; the bytes after it must still pass the UTF-8 check below.
    if (strBytes.starts_with("\xEF\xBB\xBF"))
        strBytes.remove_prefix(3);
    else if (strBytes.starts_with("\xFF\xFE"))
        return Utf16ToUtf8(Utf16Units(strBytes.substr(2), false));
    else if (strBytes.starts_with("\xFE\xFF"))
        return Utf16ToUtf8(Utf16Units(strBytes.substr(2), true));
    const char* pEnd = strBytes.data() + strBytes.size();
    if (FirstInvalidUtf8(strBytes.data(), pEnd) == pEnd)
        return std::string(strBytes);
    bWindows1252 = true;
    return Utf16ToUtf8(Windows1252ToUtf16(strBytes));
}
