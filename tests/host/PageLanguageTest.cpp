// Only a text shaped as a language tag may become the lang attribute of published pages.
#include "PageLanguage.h"
#include "WideString.h"

#include <gtest/gtest.h>

TEST(PageLanguage, AcceptsTheShapesOfLanguageTags)
{
    for (const char16_t* pszTag : {u"en", u"EN", u"de-CH", u"zh-Hant-TW", u"sr-Latn-RS", u"es-419", u"gsw",
                                   u"de-CH-1901", u"en-US-x-twain", u"x-klingon", u"i-navajo", u"abcdefgh"})
        EXPECT_TRUE(IsLanguageTag(pszTag)) << Utf16ToUtf8(pszTag);
}

TEST(PageLanguage, RefusesEverythingElse)
{
    for (const char16_t* pszTag : {u"", u"e", u"-en", u"en-", u"en--US", u"en_US", u"en US", u"abcdefghi",
                                   u"en-abcdefghi", u"x", u"x-", u"1en", u"\u00e9n", u"en\"", u"\"><script>",
                                   u"en-US\n", u"q-foo", u"en-x", u"en-US-x", u"de-a"})
        EXPECT_FALSE(IsLanguageTag(pszTag)) << Utf16ToUtf8(pszTag);
}
