/*
 * Checks the shape of a language tag by hand, subtag by subtag, and asks ICU for the writing
 * direction. Only the shape is tested, not whether a subtag is registered, so "qqqq" passes. The
 * direction check runs the shape check first, which lets it narrow the text to bytes without loss.
 */
#include "host/PageLanguage.h"

#include <unicode/uloc.h>

#include <string>

namespace {

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsSingleton(std::u16string_view strSubtag)
{
    return strSubtag == u"x" || strSubtag == u"X" || strSubtag == u"i" || strSubtag == u"I";
}

bool IsPrimarySubtag(std::u16string_view strSubtag)
{
    if (strSubtag.size() < 2 || strSubtag.size() > 8)
        return false;
    for (const char16_t c : strSubtag)
        if (!IsAsciiLetter(c))
            return false;
    return true;
}

bool IsLaterSubtag(std::u16string_view strSubtag)
{
    if (strSubtag.empty() || strSubtag.size() > 8)
        return false;
    for (const char16_t c : strSubtag)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c))
            return false;
    return true;
}

}  // namespace

bool IsLanguageTag(std::u16string_view strTag)
{
    const size_t nFirstEnd = strTag.find(u'-');
    const std::u16string_view strPrimary = strTag.substr(0, nFirstEnd);
    if (nFirstEnd == std::u16string_view::npos)
        return IsPrimarySubtag(strPrimary);
    if (!IsPrimarySubtag(strPrimary) && !IsSingleton(strPrimary))
        return false;
    // Each round takes the text up to the next hyphen. An empty subtag fails, so "en-" and
    // "en--US" are refused; "en-x" fails at the last test, and "en-x-a1" passes.
    for (size_t nStart = nFirstEnd + 1;;) {
        const size_t nEnd = strTag.find(u'-', nStart);
        const std::u16string_view strSubtag = strTag.substr(nStart, nEnd - nStart);
        if (!IsLaterSubtag(strSubtag))
            return false;
        // A single character ("x" of private use, or an extension's letter) opens subtags of its own.
        if (nEnd == std::u16string_view::npos)
            return strSubtag.size() > 1;
        nStart = nEnd + 1;
    }
}

bool IsRightToLeftLanguage(std::u16string_view strTag)
{
    if (!IsLanguageTag(strTag))
        return false;
    const std::string strAsciiTag(strTag.begin(), strTag.end());  // a language tag is ASCII
    char szLocale[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode nStatus = U_ZERO_ERROR;
    uloc_forLanguageTag(strAsciiTag.c_str(), szLocale, sizeof(szLocale), nullptr, &nStatus);
    // ICU counts the not-terminated warning as a success, yet the buffer then has no closing NUL
    // and cannot be read as a C string.
    return U_SUCCESS(nStatus) && nStatus != U_STRING_NOT_TERMINATED_WARNING && uloc_isRightToLeft(szLocale);
}
