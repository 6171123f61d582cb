/*
 * Reads links and targets by plain text search, without checking that they are well formed. The
 * first colon ends the scheme, the first "#" starts the bookmark, and the last "/" and "." enclose
 * the page name. The functions share no state; those that return a view point into the caller's
 * text, which must outlive it.
 */
#include "editor/logic/LinkEncoding.h"

#include "platform/WideString.h"

#include <algorithm>

std::u16string LinkScheme(std::u16string_view strURL)
{
    const size_t nColon = strURL.find(u':');
    // Lower case lets callers compare with ==, so "MAILTO:a" is found as "mailto".
    return nColon == std::u16string_view::npos ? std::u16string() : MakeLower(strURL.substr(0, nColon));
}

std::u16string PageNameOfLink(std::u16string_view strURL)
{
    const size_t nSlash = strURL.rfind(u'/');
    std::u16string_view strFile = nSlash == std::u16string_view::npos ? strURL : strURL.substr(nSlash + 1);
    // Cutting at the last dot takes a bookmark along with the extension: "./about.html#top" gives
    // "about".
    const size_t nDot = strFile.rfind(u'.');
    if (nDot != std::u16string_view::npos)
        strFile = strFile.substr(0, nDot);
    return std::u16string(strFile);
}

std::u16string_view LinkWithoutBookmark(std::u16string_view strURL)
{
    // Without a "#" the search gives npos, and substr then returns the whole link.
    return strURL.substr(0, strURL.find(u'#'));
}

bool LinkBookmark(std::u16string_view strURL, std::u16string_view& strBookmark)
{
    const size_t nHash = strURL.find(u'#');
    if (nHash == std::u16string_view::npos)
        return false;
    // A link ending in "#" gives true with an empty bookmark; without a "#" strBookmark is not
    // written.
    strBookmark = strURL.substr(nHash + 1);
    return true;
}

int32_t TargetKindOf(std::u16string_view strTarget)
{
    if (strTarget.empty() || EqualsNoCase(strTarget, u"_self"))
        return g_nTargetSameWindow;
    if (EqualsNoCase(strTarget, u"_blank"))
        return g_nTargetNewWindow;
    return g_nTargetOther;
}

int32_t TargetValueEntryOf(std::u16string_view strTarget)
{
    // Whole names only: completing a prefix would store another target than the one kept
    // ("_b" would come back as "_blank") without the user touching it.
    for (size_t i = 0; i < g_TargetValues.size(); ++i)
        if (EqualsNoCase(strTarget, g_TargetValues[i]))
            return static_cast<int32_t>(i);
    return -1;
}

int32_t SmartLinkTypeOf(std::u16string_view strURL)
{
    for (size_t i = 0; i < g_SmartLinkTypes.size(); ++i)
        if (strURL == g_SmartLinkTypes[i].strLink)
            return static_cast<int32_t>(i);
    return -1;
}

std::u16string FileNameOfLink(std::u16string_view strURL)
{
    const size_t nPrefix = strURL.find(g_strFilePrefix);
    if (nPrefix != std::u16string_view::npos)
        return std::u16string(strURL.substr(nPrefix + g_strFilePrefix.size()));
    std::u16string_view strPath = strURL.substr(strURL.find(u':') + 1);
    if (strPath.starts_with(u"//"))
        strPath.remove_prefix(2);
    return std::u16string(strPath);
}

namespace {

bool IsSchemeChar(char16_t ch, bool bFirst)
{
    const bool bLetter = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
    // Digits and "+", "-", "." count only after a first letter.
    return bLetter || (!bFirst && ((ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-' || ch == u'.'));
}

// ASCII letters compared without case: the prefixes are ASCII.
bool StartsWithNoCase(std::u16string_view strText, std::u16string_view strPrefix)
{
    if (strText.size() < strPrefix.size())
        return false;
    for (size_t n = 0; n < strPrefix.size(); ++n) {
        const auto lower = [](char16_t ch) { return ch >= u'A' && ch <= u'Z' ? char16_t(ch + 32) : ch; };
        if (lower(strText[n]) != lower(strPrefix[n]))
            return false;
    }
    return true;
}

// True when the text begins with an address of its own: "scheme://..." or "mailto:...".
bool BeginsWithAddress(std::u16string_view strText)
{
    size_t n = 0;
    while (n < strText.size() && IsSchemeChar(strText[n], n == 0))
        ++n;
    if (n == 0 || n >= strText.size() || strText[n] != u':')
        return false;
    // A colon alone is not enough: in "localhost:8080" it stands before a port, so "//" is
    // required except after "mailto".
    return strText.substr(n + 1, 2) == u"//" || LinkScheme(strText) == u"mailto";
}

}  // namespace

std::u16string WithoutDoubledPrefix(std::u16string_view strAddress)
{
    for (const std::u16string_view strPrefix : {g_strWebPrefix, g_strMailPrefix}) {
        // The rest is cut before the prefix is compared, so the length is capped; substr would
        // throw for an address shorter than the prefix. Only one prefix is taken off.
        const std::u16string_view strRest = strAddress.substr(std::min(strPrefix.size(), strAddress.size()));
        if (StartsWithNoCase(strAddress, strPrefix) && BeginsWithAddress(strRest))
            return std::u16string(strRest);
    }
    return std::u16string(strAddress);
}

bool IsWebAddressForHistory(std::u16string_view strAddress)
{
    const std::u16string strScheme = LinkScheme(strAddress);
    // An address without a scheme passes, since its scheme is empty.
    return strScheme != u"mailto" && strScheme != u"file" && strScheme != u"smartlink" &&
           strAddress.find(u"./") == std::u16string_view::npos;
}
