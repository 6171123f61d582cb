/*
 * Rewrites links so that one menu works from pages at different depths. A link is first classed as
 * relative to the root or not; only relative ones get a "../" for each folder of depth, and the
 * others pass through unchanged. Turning a file path into a link is a separate step that escapes
 * characters and adds no "../".
 */
#include "host/siteinto/SiteLinks.h"

namespace {

bool IsSchemeChar(char16_t ch, bool bFirst)
{
    const bool bLetter = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
    return bLetter || (!bFirst && ((ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-' || ch == u'.'));
}

// A colon makes a scheme only when nothing but scheme characters stand before it: "mailto:x" has
// one, "docs/a:b" does not because of the slash.
bool HasScheme(std::u16string_view strLink)
{
    const size_t nColon = strLink.find(u':');
    if (nColon == std::u16string_view::npos || nColon == 0)
        return false;
    for (size_t n = 0; n < nColon; ++n)
        if (!IsSchemeChar(strLink[n], n == 0))
            return false;
    return true;
}

}  // namespace

bool IsRootRelative(std::u16string_view strLink)
{
    return !strLink.empty() && strLink[0] != u'/' && strLink[0] != u'#' && strLink[0] != u'\\' && !HasScheme(strLink);
}

std::u16string UpToRoot(size_t nDepth)
{
    std::u16string strUp;
    for (size_t n = 0; n < nDepth; ++n)
        strUp += u"../";
    return strUp;
}

// With a depth of 2, "./about.html" loses its "./" and becomes "../../about.html".
std::u16string LinkFromPage(std::u16string_view strLink, size_t nDepth)
{
    if (nDepth == 0 || !IsRootRelative(strLink))
        return std::u16string(strLink);
    // "./about.html" and "about.html" lead to the same file.
    while (strLink.starts_with(u"./"))
        strLink.remove_prefix(2);
    return UpToRoot(nDepth) + std::u16string(strLink);
}

std::u16string PathAsLink(std::u16string_view strPath)
{
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string strLink;
    for (const char16_t ch : strPath) {
        // "%" is escaped as well, so that one in a file name is not read as the start of an
        // escape. Slashes and characters beyond ASCII stay; "a b#1.html" becomes "a%20b%231.html".
        // What is escaped lies below 0x80, so two hex digits suffice.
        if (ch < 0x21 || ch == 0x7F || std::u16string_view(u"%#?\"'<>\\&").find(ch) != std::u16string_view::npos) {
            strLink += u'%';
            strLink += kHex[(ch >> 4) & 0xF];
            strLink += kHex[ch & 0xF];
        } else {
            strLink += ch;
        }
    }
    return strLink;
}
