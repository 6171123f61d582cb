/*
 * Checks the UTF-16 string helpers mostly against literal expected values, so each test doubles as
 * a statement of what callers may rely on at the edges: empty text, numbers out of range, lone
 * surrogates and malformed UTF-8. The Windows-1252 conversion is instead compared with ICU's
 * converter, used as a reference. The tests share no state and can run in any order.
 */
#include "platform/WideString.h"

#include <gtest/gtest.h>

#include <unicode/ucnv.h>

#include <climits>
#include <memory>

TEST(WideString, FormatsAndParsesDecimal)
{
    EXPECT_EQ(FormatDecimal(0), u"0");
    EXPECT_EQ(FormatDecimal(-1), u"-1");
    // INT32_MIN has no positive counterpart in 32 bits, so formatting it by negating first would
    // overflow.
    EXPECT_EQ(FormatDecimal(INT32_MIN), u"-2147483648");
    EXPECT_EQ(FormatDecimal(INT32_MAX), u"2147483647");

    struct Case {
        const char16_t* pszText;
        int32_t nExpected;
    };
    // Parsing skips leading blanks, takes an optional sign and stops at the first character that
    // is no digit, so 9.3 gives 9. Text without digits gives 0, and a value out of range is
    // clamped to the nearest limit.
    for (const Case& c : {Case{u"9.3", 9}, Case{u"  -12px", -12}, Case{u"+7", 7}, Case{u"", 0}, Case{u"abc", 0},
                          Case{u"99999999999", INT32_MAX}, Case{u"-99999999999", INT32_MIN}})
        EXPECT_EQ(ParseLeadingInt(c.pszText), c.nExpected) << std::u16string(c.pszText).size();
}

TEST(WideString, CaseMappingIsUnicodeAware)
{
    // The last sigma becomes σ, not the word-final ς, so the mapping does not look at neighbouring
    // letters.
    EXPECT_EQ(MakeLower(u"PDF Ärger ΣΑΣ"), u"pdf ärger σασ");
    // A code point outside the basic plane (Deseret capital long I) maps through its surrogate pair.
    EXPECT_EQ(MakeLower(u"\U00010400"), u"\U00010428");
    // A lone surrogate is kept rather than dropped.
    EXPECT_EQ(MakeLower(std::u16string(1, char16_t(0xD800))), std::u16string(1, char16_t(0xD800)));
    EXPECT_TRUE(EqualsNoCase(u"Http://", u"hTTP://"));
    EXPECT_TRUE(EqualsNoCase(u"ÜBER", u"über"));
    EXPECT_FALSE(EqualsNoCase(u"abc", u"abcd"));
    // By raw code units a (0x61) sorts after A (0x41); only folding case first lets c against D
    // decide and gives a negative result.
    EXPECT_LT(CompareNoCase(u"abc", u"ABD"), 0);
    EXPECT_GT(CompareNoCase(u"b", u"A"), 0);
}

TEST(WideString, ReplaceAndTrim)
{
    std::u16string strText = u"a b  c";
    EXPECT_EQ(ReplaceAll(strText, u" ", u"&nbsp;"), 3u);
    EXPECT_EQ(strText, u"a&nbsp;b&nbsp;&nbsp;c");
    std::u16string strSelf = u"aaa";
    EXPECT_EQ(ReplaceAll(strSelf, u"a", u"aa"), 3u);  // the replacement is not searched again
    EXPECT_EQ(strSelf, u"aaaaaa");
    // Empty search text counts as no match; taken literally it would match at every position.
    EXPECT_EQ(ReplaceAll(strSelf, u"", u"x"), 0u);

    std::u16string strPadded = u" \t x y\r\n";
    TrimRight(strPadded);
    EXPECT_EQ(strPadded, u" \t x y");
    TrimLeft(strPadded);
    EXPECT_EQ(strPadded, u"x y");
}

TEST(WideString, Utf8ConversionsReplaceInvalidSequences)
{
    EXPECT_EQ(Utf8ToUtf16("Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80"), u"Grüß \U0001F600");
    struct Case {
        const char* pszBytes;
        std::u16string strExpected;
    };
    // ED may only be followed by 80 to 9F and F4 only by 80 to 8F. In those two cases the second
    // byte cannot continue the first, so every byte gets its own replacement.
    const Case aCases[] = {
        {"\x80", u"\uFFFD"},                                // stray continuation byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong form: both bytes are invalid on their own
        {"\xE2\x82", u"\uFFFD"},                            // cut off: one replacement for the maximal subpart
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"a\xE2\x82z", u"a\uFFFDz"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(Utf8ToUtf16(c.pszBytes), c.strExpected) << c.pszBytes;

    EXPECT_EQ(Utf16ToUtf8(u"Grüß \U0001F600"), "Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(WideString, Windows1252MatchesIcusConverterForEveryByte)
{
    UErrorCode error = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, decltype(&ucnv_close)> pConverter(ucnv_open("windows-1252", &error), &ucnv_close);
    ASSERT_TRUE(pConverter && U_SUCCESS(error)) << u_errorName(error);
    std::string strAll;
    for (int nByte = 0; nByte < 256; ++nByte) {
        const char chByte = static_cast<char>(nByte);
        strAll += chByte;
        UChar aExpected[2] = {};
        // ICU calls return at once when handed an error code that already signals failure, so it
        // is cleared for each byte.
        error = U_ZERO_ERROR;
        ucnv_reset(pConverter.get());
        const int32_t nLength = ucnv_toUChars(pConverter.get(), aExpected, 2, &chByte, 1, &error);
        ASSERT_TRUE(U_SUCCESS(error) && nLength == 1) << nByte;
        EXPECT_EQ(Windows1252ToUtf16(std::string(1, chByte)), std::u16string(1, aExpected[0])) << "byte " << nByte;
    }
    // A whole text converts byte by byte.
    const std::u16string strConverted = Windows1252ToUtf16(strAll);
    // The text starts with a zero byte, so a conversion that stopped at a terminator would give
    // size 0.
    ASSERT_EQ(strConverted.size(), 256u);
    EXPECT_EQ(strConverted.substr(0x80, 3), u"\u20AC\u0081\u201A");
}

TEST(WideString, GetFieldSplitsAtTheSeparator)
{
    // An index that is negative or past the last field gives the same empty text as a field that
    // is empty, so callers cannot tell the two apart.
    const std::tuple<const char16_t*, int32_t, const char16_t*> aCases[] = {{u"12|x|y", 0, u"12"}, {u"12|x|y", 1, u"x"},
                                                                            {u"12|x|y", 2, u"y"},  {u"12|x|y", 3, u""},
                                                                            {u"12", 0, u"12"},     {u"12", 1, u""},
                                                                            {u"", 0, u""},         {u"|a", 0, u""},
                                                                            {u"a||b", 1, u""},     {u"a||b", 2, u"b"},
                                                                            {u"a|", 1, u""},       {u"a", -1, u""}};
    for (auto [pszText, nIndex, pszField] : aCases)
        EXPECT_EQ(GetField(pszText, nIndex, u'|'), pszField) << nIndex;
}
