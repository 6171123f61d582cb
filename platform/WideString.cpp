/*
 * Converts, compares and edits text held as UTF-16 code units. NextCodePoint joins surrogate pairs
 * for the case functions and the UTF-8 writer, and AppendCodePoint splits them again for
 * lower-casing and the UTF-8 reader. Malformed text raises no error: the UTF-8 conversions put
 * U+FFFD in its place, while lower-casing leaves a lone surrogate in the text. Trimming, replacing
 * and splitting work on single code units.
 */
#include "platform/WideString.h"

#include <unicode/uchar.h>

#include <array>
#include <limits>

std::u16string FormatDecimal(int32_t nValue)
{
    // The longest result, -2147483648, takes 11 units. Digits are filled in from the end, as the
    // lowest comes first.
    char16_t aDigits[12];
    size_t nPos = sizeof aDigits / sizeof aDigits[0];
    // Work in 64 bits so that INT32_MIN negates safely.
    int64_t nMagnitude = nValue < 0 ? -static_cast<int64_t>(nValue) : nValue;
    // The body runs at least once, so that 0 gives "0".
    do {
        aDigits[--nPos] = static_cast<char16_t>(u'0' + nMagnitude % 10);
        nMagnitude /= 10;
    } while (nMagnitude != 0);
    if (nValue < 0)
        aDigits[--nPos] = u'-';
    return std::u16string(aDigits + nPos, aDigits + sizeof aDigits / sizeof aDigits[0]);
}

// Reads blanks, one sign and digits, and ignores the rest: "  -42px" gives -42. Text without a
// digit there gives 0.
int32_t ParseLeadingInt(std::u16string_view strText)
{
    size_t nPos = 0;
    while (nPos < strText.size() && IsBlankChar(strText[nPos]))
        ++nPos;
    bool bNegative = false;
    if (nPos < strText.size() && (strText[nPos] == u'-' || strText[nPos] == u'+'))
        bNegative = strText[nPos++] == u'-';
    int64_t nValue = 0;
    // The negative side reaches one further, 2147483648 against 2147483647.
    const int64_t nLimit =
        bNegative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min()) : std::numeric_limits<int32_t>::max();
    for (; nPos < strText.size() && strText[nPos] >= u'0' && strText[nPos] <= u'9'; ++nPos) {
        nValue = nValue * 10 + (strText[nPos] - u'0');
        // Testing after each digit keeps nValue far below the 64-bit limit however long the text
        // is. "3000000000" passes the limit at its tenth digit and gives 2147483647.
        if (nValue > nLimit) {
            nValue = nLimit;
            break;
        }
    }
    return static_cast<int32_t>(bNegative ? -nValue : nValue);
}

char32_t LowerCodePoint(char32_t cp)
{
    // ICU's simple mapping gives one code point for one and does not depend on the locale.
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(cp)));
}

namespace {

bool IsHighSurrogate(char16_t ch)
{
    return ch >= 0xD800 && ch <= 0xDBFF;
}
bool IsLowSurrogate(char16_t ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

// Reads the code point at nPos and advances past it; a lone surrogate is returned as itself.
char32_t NextCodePoint(std::u16string_view strText, size_t& nPos)
{
    // The caller makes sure that nPos is inside the text.
    char16_t ch = strText[nPos++];
    if (IsHighSurrogate(ch) && nPos < strText.size() && IsLowSurrogate(strText[nPos])) {
        char16_t chLow = strText[nPos++];
        // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((static_cast<char32_t>(ch) - 0xD800) << 10) + (chLow - 0xDC00);
    }
    return ch;
}

}  // namespace

int HexDigitValue(char32_t ch)
{
    if (ch >= U'0' && ch <= U'9')
        return static_cast<int>(ch - U'0');
    if (ch >= U'a' && ch <= U'f')
        return static_cast<int>(ch - U'a') + 10;
    if (ch >= U'A' && ch <= U'F')
        return static_cast<int>(ch - U'A') + 10;
    // -1 cannot be mistaken for a digit, so callers test for a negative result.
    return -1;
}

void AppendCodePoint(std::u16string& strOut, char32_t cp)
{
    if (cp < 0x10000) {
        strOut.push_back(static_cast<char16_t>(cp));
    } else {
        // For 0x1F600 the rest is 0xF600: its high bits 0x3D give D83D, its low ten bits 0x200
        // give DE00. A value below 0x10000 is stored unchanged, even a surrogate.
        cp -= 0x10000;
        strOut.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        strOut.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

std::u16string MakeLower(std::u16string_view strText)
{
    std::u16string strOut;
    strOut.reserve(strText.size());
    for (size_t nPos = 0; nPos < strText.size();) {
        char16_t ch = strText[nPos];
        if (ch < 0x80) {  // the common case, without a table lookup
            strOut.push_back(ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch + 32) : ch);
            ++nPos;
            continue;
        }
        // nPos still points at ch here; NextCodePoint reads it again and moves past one or two
        // units.
        AppendCodePoint(strOut, LowerCodePoint(NextCodePoint(strText, nPos)));
    }
    return strOut;
}

int CompareNoCase(std::u16string_view strLeft, std::u16string_view strRight)
{
    size_t nLeft = 0;
    size_t nRight = 0;
    while (nLeft < strLeft.size() && nRight < strRight.size()) {
        // Comparing code points puts U+FF5E before U+1F600; comparing units would reverse them, as
        // FF5E is above D83D.
        char32_t cpLeft = LowerCodePoint(NextCodePoint(strLeft, nLeft));
        char32_t cpRight = LowerCodePoint(NextCodePoint(strRight, nRight));
        if (cpLeft != cpRight)
            return cpLeft < cpRight ? -1 : 1;
    }
    // At most one text has something left. The longer one sorts after its own prefix, so "abc"
    // against "ab" gives 1.
    if (nLeft < strLeft.size())
        return 1;
    if (nRight < strRight.size())
        return -1;
    return 0;
}

bool EqualsNoCase(std::u16string_view strLeft, std::u16string_view strRight)
{
    return CompareNoCase(strLeft, strRight) == 0;
}

size_t ReplaceAll(std::u16string& strText, std::u16string_view strFrom, std::u16string_view strTo)
{
    // An empty search text would match at each position without moving on.
    if (strFrom.empty())
        return 0;
    size_t nFound = strText.find(strFrom);
    if (nFound == std::u16string::npos)
        return 0;
    // The result is built apart, so inserted text is not searched again and replacing "a" by "aa"
    // ends. It also lets strFrom and strTo point into strText, which stays unchanged until the
    // swap.
    std::u16string strOut;
    strOut.reserve(strText.size());
    size_t nCount = 0;
    size_t nStart = 0;
    for (; nFound != std::u16string::npos; nFound = strText.find(strFrom, nStart)) {
        strOut.append(strText, nStart, nFound - nStart);
        strOut.append(strTo);
        // Matches do not overlap: "aa" to "b" in "aaa" gives "ba" and a count of 1.
        nStart = nFound + strFrom.size();
        ++nCount;
    }
    strOut.append(strText, nStart);
    strText.swap(strOut);
    return nCount;
}

bool IsBlankChar(char16_t ch)
{
    // The range from tab to carriage return takes in line feed, vertical tab and form feed. A
    // no-break space is not blank here.
    return ch == u' ' || (ch >= u'\t' && ch <= u'\r');
}

void TrimRight(std::u16string& strText)
{
    size_t nEnd = strText.size();
    // The test for 0 comes first, so a text of blanks alone ends up empty without reading before
    // its start.
    while (nEnd > 0 && IsBlankChar(strText[nEnd - 1]))
        --nEnd;
    strText.erase(nEnd);
}

void TrimLeft(std::u16string& strText)
{
    size_t nStart = 0;
    while (nStart < strText.size() && IsBlankChar(strText[nStart]))
        ++nStart;
    // The blanks are counted first and erased in one step, so the rest moves once.
    strText.erase(0, nStart);
}

std::u16string Utf8ToUtf16(std::string_view strUtf8)
{
    std::u16string strOut;
    strOut.reserve(strUtf8.size());
    const auto* pBytes = reinterpret_cast<const unsigned char*>(strUtf8.data());
    const size_t nSize = strUtf8.size();
    size_t nPos = 0;
    while (nPos < nSize) {
        unsigned char b = pBytes[nPos];
        if (b < 0x80) {
            strOut.push_back(b);
            ++nPos;
            continue;
        }
        int nTrail = 0;
        char32_t cp = 0;
        // The accepted range of the first trail byte excludes overlong forms and surrogates.
        unsigned char bLow = 0x80;
        unsigned char bHigh = 0xBF;
        // C0 and C1 could only start overlong forms, and bytes from F5 up would pass U+10FFFF;
        // they fall to the last branch, as does a stray trail byte.
        if (b >= 0xC2 && b <= 0xDF) {
            nTrail = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            nTrail = 2;
            cp = b & 0x0F;
            if (b == 0xE0)
                bLow = 0xA0;
            if (b == 0xED)
                bHigh = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            nTrail = 3;
            cp = b & 0x07;
            if (b == 0xF0)
                bLow = 0x90;
            // F4 8F BF BF is U+10FFFF, the highest code point.
            if (b == 0xF4)
                bHigh = 0x8F;
        } else {
            strOut.push_back(0xFFFD);
            ++nPos;
            continue;
        }
        ++nPos;
        bool bValid = true;
        for (int i = 0; i < nTrail; ++i) {
            // The offending byte is not consumed and is read again as a start: E2 82 41 gives
            // U+FFFD and then "A".
            if (nPos >= nSize || pBytes[nPos] < bLow || pBytes[nPos] > bHigh) {
                bValid = false;
                break;
            }
            // For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (pBytes[nPos++] & 0x3F);
            // The narrowed range holds for the first trail byte alone; later ones take the full 80
            // to BF.
            bLow = 0x80;
            bHigh = 0xBF;
        }
        if (bValid)
            AppendCodePoint(strOut, cp);
        else
            strOut.push_back(0xFFFD);  // the maximal subpart consumed so far is replaced once
    }
    return strOut;
}

std::string Utf16ToUtf8(std::u16string_view strUtf16)
{
    std::string strOut;
    strOut.reserve(strUtf16.size());
    for (size_t nPos = 0; nPos < strUtf16.size();) {
        char32_t cp = NextCodePoint(strUtf16, nPos);
        // A surrogate still here had no partner, and UTF-8 has no form for it.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD;
        if (cp < 0x80) {
            strOut.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            strOut.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            strOut.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // U+20AC splits into 2, 02 and 2C, giving E2 82 AC.
            strOut.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            strOut.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            strOut.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            strOut.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            strOut.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            strOut.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            strOut.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return strOut;
}

std::u16string Windows1252ToUtf16(std::string_view strBytes)
{
    // 0x80 to 0x9F; the rest of the code page equals Latin-1.
    static constexpr std::array<char16_t, 32> s_aHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
                                                                 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D,
                                                                 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D,
                                                                 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
                                                                 0x0153, 0x009D, 0x017E, 0x0178};
    std::u16string strOut;
    strOut.resize(strBytes.size());
    for (size_t i = 0; i < strBytes.size(); ++i) {
        auto b = static_cast<unsigned char>(strBytes[i]);
        // Each byte gives one unit, so positions match the input. Byte 0x85 takes entry 5 of the
        // table.
        strOut[i] = (b >= 0x80 && b <= 0x9F) ? s_aHighControls[b - 0x80] : static_cast<char16_t>(b);
    }
    return strOut;
}

// Fields count from 0: index 1 of "a|b|c" skips to position 2 and gives "b". A missing field and
// an empty one look the same. The result points into strText, which must outlive it.
std::u16string_view GetField(std::u16string_view strText, int32_t nIndex, char16_t chSeparator)
{
    if (nIndex < 0)
        return {};
    size_t nStart = 0;
    for (int32_t n = 0; n < nIndex; ++n) {
        const size_t nSeparator = strText.find(chSeparator, nStart);
        if (nSeparator == std::u16string_view::npos)
            return {};
        // After a separator at the very end nStart equals the length, which substr accepts and
        // answers with an empty field.
        nStart = nSeparator + 1;
    }
    const size_t nEnd = strText.find(chSeparator, nStart);
    return strText.substr(nStart, nEnd == std::u16string_view::npos ? std::u16string_view::npos : nEnd - nStart);
}
