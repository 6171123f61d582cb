// JSON string literals to and from UTF-16 texts, against a plain statement of the rules: every special
// unit at every place of texts long and short, so that the writer's runs of plain units, which go
// sixteen, eight and four at a time, meet it at each lane.
#include "host/menudata/JsonStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the module's JSON string writers and reader against a slow literal built unit by unit.
// Each text goes through Expected, which leans on ShortEscape and AppendUtf8, and through Written,
// which runs the string writer and the byte writer; both results must equal the expected literal.
// The expected literal is then decoded and must give the text back, so writing and reading are
// tied to one form rather than merely to each other. No state passes from one text to the next.
void AppendUtf8(std::string& strOut, uint32_t nCode)
{
    if (nCode < 0x80) {
        strOut += static_cast<char>(nCode);
    } else if (nCode < 0x800) {
        strOut += static_cast<char>(0xC0 | (nCode >> 6));
        strOut += static_cast<char>(0x80 | (nCode & 0x3F));
    } else if (nCode < 0x10000) {
        strOut += static_cast<char>(0xE0 | (nCode >> 12));
        strOut += static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
        strOut += static_cast<char>(0x80 | (nCode & 0x3F));
    } else {
        strOut += static_cast<char>(0xF0 | (nCode >> 18));
        strOut += static_cast<char>(0x80 | ((nCode >> 12) & 0x3F));
        strOut += static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
        strOut += static_cast<char>(0x80 | (nCode & 0x3F));
    }
}

char ShortEscape(char16_t ch)
{
    switch (ch) {
    case u'\b': return 'b';
    case u'\f': return 'f';
    case u'\n': return 'n';
    case u'\r': return 'r';
    case u'\t': return 't';
    default: return 0;
    }
}

// The literal unit by unit, as the form describes it.
std::string Expected(const std::u16string& strText)
{
    std::string strOut = "\"";
    for (size_t n = 0; n < strText.size(); ++n) {
        const char16_t ch = strText[n];
        const bool bHigh = ch >= 0xD800 && ch <= 0xDBFF;
        const bool bLow = ch >= 0xDC00 && ch <= 0xDFFF;
        char aEscape[8];
        if (ch == u'"' || ch == u'\\') {
            strOut += '\\';
            strOut += static_cast<char>(ch);
        } else if (const char chShort = ShortEscape(ch)) {
            strOut += '\\';
            strOut += chShort;
        } else if (ch < 0x20 || ch == 0x2028 || ch == 0x2029 ||
                   ((bHigh || bLow) &&
                    !(bHigh && n + 1 < strText.size() && strText[n + 1] >= 0xDC00 && strText[n + 1] <= 0xDFFF))) {
            std::snprintf(aEscape, sizeof aEscape, "\\u%04x", static_cast<unsigned>(ch));
            strOut += aEscape;
        } else if (bHigh) {
            // Taking the low unit with ++n keeps the loop from meeting it again as a lone one. For
            // D83D DE00 the sum is 0x10000 + 0xF400 + 0x200 = 0x1F600, which AppendUtf8 writes as
            // F0 9F 98 80.
            AppendUtf8(strOut, 0x10000 + ((ch - 0xD800u) << 10) + (strText[++n] - 0xDC00u));
        } else {
            AppendUtf8(strOut, ch);
        }
    }
    return strOut + "\"";
}

// The text written by both writers: from a string, and from little-endian bytes as a block holds it.
std::vector<std::string> Written(const std::u16string& strText)
{
    std::string strFromString;
    AppendJsonString(strFromString, strText);
    std::vector<uint8_t> bytes;
    for (char16_t ch : strText) {
        bytes.push_back(static_cast<uint8_t>(ch));
        bytes.push_back(static_cast<uint8_t>(ch >> 8));
    }
    // PutJsonString writes to a bare pointer, so the room is taken beforehand; the end it returns
    // cuts off what the literal did not use.
    std::string strFromBytes(JsonStringRoom(strText.size()), '\0');
    strFromBytes.resize(
        static_cast<size_t>(PutJsonString(strFromBytes.data(), bytes.data(), strText.size()) - strFromBytes.data()));
    return {strFromString, strFromBytes};
}

}  // namespace

TEST(JsonStrings, EverySpecialUnitAtEveryPlaceIsWrittenAndReadBack)
{
    const std::u16string aSpecials[] = {u"\"",     u"\\",     u"\n",           u"\x01",   u"\x1f",   u"\x7f",
                                        u"\x80",   u"\u00e9", u"\u00ff",       u"\u0100", u"\u2028", u"\u2029",
                                        u"\u8000", u"\uffff", u"\xd83d\xde00", u"\xd800", u"\xdc00", u"\xdbff"};
    for (size_t nLength = 0; nLength <= 40; ++nLength) {
        for (size_t nAt = 0; nAt <= nLength; ++nAt) {
            for (const std::u16string& strSpecial : aSpecials) {
                std::u16string strText(nLength, u'a');
                for (size_t n = 0; n < nLength; ++n)
                    strText[n] = static_cast<char16_t>(u' ' + (n * 7) % 95);  // printable ASCII, '"' and '\' too
                // The neighbours are ASCII, so a lone surrogate stays lone wherever it is put. At
                // length 0 the special unit is the whole text.
                strText.insert(nAt, strSpecial);
                const std::string strExpected = Expected(strText);
                for (const std::string& strWritten : Written(strText))
                    ASSERT_EQ(strWritten, strExpected) << nLength << " " << nAt;
                std::u16string strRead;
                const char* pStop =
                    DecodeJsonString(strExpected.data() + 1, strExpected.data() + strExpected.size(), strRead);
                // Decoding starts behind the opening quote and must stop on the closing one, not
                // after it.
                ASSERT_EQ(pStop, strExpected.data() + strExpected.size() - 1);
                ASSERT_EQ(strRead, strText);
            }
        }
    }
}
