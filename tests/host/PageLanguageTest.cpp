// Only a text shaped as a language tag may become the lang attribute of published pages.
#include "host/PageLanguage.h"
#include "platform/WideString.h"

#include <gtest/gtest.h>

// Checks two predicates over UTF-16 text: whether it has the shape of a language tag, and whether
// it names a language written right to left. Each test runs a table of samples and prints the
// failing one as UTF-8.
TEST(PageLanguage, AcceptsTheShapesOfLanguageTags)
{
    for (const char16_t* pszTag : {u"en", u"EN", u"de-CH", u"zh-Hant-TW", u"sr-Latn-RS", u"es-419", u"gsw",
                                   u"de-CH-1901", u"en-US-x-twain", u"x-klingon", u"i-navajo", u"abcdefgh"})
        EXPECT_TRUE(IsLanguageTag(pszTag)) << Utf16ToUtf8(pszTag);
}

TEST(PageLanguage, RefusesEverythingElse)
{
    // Many entries sit just past an accepted one: nine letters against eight in "abcdefgh", or
    // "en-x" with nothing after the x against "en-US-x-twain". Quotes, brackets and line breaks
    // must fail, since the text ends up inside an attribute.
    for (const char16_t* pszTag :
         {u"",        u"e",   u"-en", u"en-",     u"en--US", u"en_US",       u"en US",   u"abcdefghi", u"en-abcdefghi",
          u"x",       u"x-",  u"1en", u"\u00e9n", u"en\"",   u"\"><script>", u"en-US\n", u"q-foo",     u"en-x",
          u"en-US-x", u"de-a"})
        EXPECT_FALSE(IsLanguageTag(pszTag)) << Utf16ToUtf8(pszTag);
}

TEST(PageLanguage, KnowsTheLanguagesWrittenRightToLeft)
{
    for (const char16_t* pszTag : {u"ar", u"AR-eg", u"he", u"iw", u"fa-IR", u"ur", u"yi", u"ps", u"sd", u"ug", u"dv",
                                   u"ckb", u"az-Arab", u"pa-Arab", u"uz-Arab-AF", u"syr"})
        EXPECT_TRUE(IsRightToLeftLanguage(pszTag)) << Utf16ToUtf8(pszTag);
    // A script subtag outweighs the language: "ar-Latn" is false though "ar" is true, and "az" is
    // false though "az-Arab" is true.
    for (const char16_t* pszTag : {u"en", u"de-CH", u"az", u"pa", u"uz", u"ku-Latn", u"ar-Latn", u"tr", u"x-klingon",
                                   u"zh-Hant-TW", u"ja", u"", u"ar\"", u"qaa"})
        EXPECT_FALSE(IsRightToLeftLanguage(pszTag)) << Utf16ToUtf8(pszTag);
}
