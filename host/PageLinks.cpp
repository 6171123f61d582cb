/*
 * Scans page text for the addresses in it and turns a relative one into a path below the publish
 * folder. The scan is a plain search for fixed openings, not HTML parsing, so an href in single
 * quotes is not found. Character references are decoded during the scan; percent escapes wait for
 * LinkedPath, which decodes them step by step. A link that names no such path gives an empty
 * optional, not an error.
 */
#include "host/PageLinks.h"

#include "platform/WideString.h"

#include <algorithm>
#include <optional>

namespace {

// An anchor is found only when href is its first attribute, one space after the tag name.
constexpr std::u16string_view kAnchorStart = u"<a href=\"";

// The character that a reference's name ("amp", "#34", "#x22") stands for.
std::optional<char32_t> ReferenceValue(std::u16string_view strName)
{
    static constexpr std::pair<std::u16string_view, char16_t> kNamed[] = {
        {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};
    for (const auto& [strKnown, ch] : kNamed)
        if (strName == strKnown)
            return ch;
    if (strName.size() < 2 || strName[0] != u'#')
        return std::nullopt;
    const bool bHex = strName[1] == u'x' || strName[1] == u'X';
    const std::u16string_view strDigits = strName.substr(bHex ? 2 : 1);
    if (strDigits.empty())
        return std::nullopt;
    char32_t cpValue = 0;
    for (const char16_t ch : strDigits) {
        const int nDigit = ch >= u'0' && ch <= u'9'           ? ch - u'0'
                           : bHex && ch >= u'a' && ch <= u'f' ? ch - u'a' + 10
                           : bHex && ch >= u'A' && ch <= u'F' ? ch - u'A' + 10
                                                              : -1;
        if (nDigit < 0)
            return std::nullopt;
        // The limit is checked after each digit, which keeps the 32-bit value from wrapping
        // however many digits follow: at most 0x10FFFF * 16 + 15 is formed. "#x22" gives 2, then 2
        // * 16 + 2 = 34, the double quote.
        cpValue = cpValue * (bHex ? 16 : 10) + static_cast<char32_t>(nDigit);
        if (cpValue > 0x10FFFF)
            return std::nullopt;
    }
    return cpValue;
}

// An attribute value with its character references decoded; anything else stays as it is.
std::u16string DecodeAttribute(std::u16string_view strValue)
{
    std::u16string strOut;
    for (size_t n = 0; n < strValue.size(); ++n) {
        const size_t nSemicolon = strValue[n] == u'&' ? strValue.find(u';', n) : std::u16string_view::npos;
        const std::optional<char32_t> cp = nSemicolon == std::u16string_view::npos
                                               ? std::nullopt
                                               : ReferenceValue(strValue.substr(n + 1, nSemicolon - n - 1));
        // Without a semicolon, or with an unknown name, the "&" is copied alone and the scan goes
        // on at the next character, so "a&b" stays as it is.
        if (!cp) {
            strOut += strValue[n];
            continue;
        }
        AppendCodePoint(strOut, *cp);
        // The loop's own step then moves past the semicolon, so "&amp;lt;" is decoded once, to
        // "&lt;".
        n = nSemicolon;
    }
    return strOut;
}

// The value of every attribute or function that opens with strStart and ends with chEnd, in order.
std::vector<std::u16string> ValuesAfter(std::u16string_view strPage, std::u16string_view strStart, char16_t chEnd)
{
    std::vector<std::u16string> values;
    for (size_t nAt = strPage.find(strStart); nAt != std::u16string_view::npos; nAt = strPage.find(strStart, nAt)) {
        nAt += strStart.size();
        const size_t nEnd = strPage.find(chEnd, nAt);
        if (nEnd == std::u16string_view::npos)
            break;
        values.push_back(DecodeAttribute(strPage.substr(nAt, nEnd - nAt)));
        nAt = nEnd;
    }
    return values;
}

// The file path a relative address names: each %XX stands for the byte it encodes.
std::string PercentDecoded(const std::string& strAddress)
{
    std::string strOut;
    for (size_t n = 0; n < strAddress.size(); ++n) {
        // Both digits must lie within the text, so a "%" cut short at the end is copied as it is;
        // "a%20b" gives "a b".
        if (strAddress[n] == '%' && n + 2 < strAddress.size()) {
            const int nHigh = HexDigitValue(static_cast<unsigned char>(strAddress[n + 1]));
            const int nLow = HexDigitValue(static_cast<unsigned char>(strAddress[n + 2]));
            if (nHigh >= 0 && nLow >= 0) {
                strOut += static_cast<char>(nHigh * 16 + nLow);
                n += 2;
                continue;
            }
        }
        strOut += strAddress[n];
    }
    return strOut;
}

bool HasScheme(std::u16string_view strLink)
{
    // A colon after a "/", "?" or "#" belongs to the path, query or fragment: "mailto:x" has a
    // scheme, "./a:b" has none.
    const size_t nColon = strLink.find(u':');
    return nColon != std::u16string_view::npos &&
           strLink.substr(0, nColon).find_first_of(u"/?#") == std::u16string_view::npos;
}

}  // namespace

CPageLinks ReadPageLinks(std::u16string_view strPage)
{
    CPageLinks links;
    links.m_Anchors = ValuesAfter(strPage, kAnchorStart, u'"');
    links.m_Resources = ValuesAfter(strPage, u" src=\"", u'"');
    for (std::u16string& strFont : ValuesAfter(strPage, u"url('", u'\''))
        links.m_Resources.push_back(std::move(strFont));
    return links;
}

std::optional<std::filesystem::path> LinkedPath(std::u16string_view strLink)
{
    if (strLink.empty() || strLink[0] == u'/' || strLink[0] == u'#' || strLink[0] == u'?' || HasScheme(strLink))
        return std::nullopt;
    strLink = strLink.substr(0, strLink.find_first_of(u"?#"));
    // Steps are split before they are decoded: an encoded slash is part of a name, as a browser reads
    // it, and no file in the folder has such a name. Decoded first, "%2f" began an absolute path.
    std::filesystem::path path;
    const std::string strAddress = Utf16ToUtf8(strLink);
    for (size_t nStart = 0; nStart <= strAddress.size();) {
        const size_t nSlash = std::min(strAddress.find('/', nStart), strAddress.size());
        const std::string strStep = PercentDecoded(strAddress.substr(nStart, nSlash - nStart));
        nStart = nSlash + 1;
        // Tested on the decoded step, so "%2e%2e" is refused like "..", even where the path would
        // stay inside the folder, as in "a/../b".
        if (strStep == "..")
            return std::nullopt;
        // The length 2 is needed: a view made from the literal alone would stop at the NUL.
        if (strStep.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
            return std::nullopt;
        if (strStep != "." && !strStep.empty())
            path /= strStep;
    }
    // Links such as "." or "./" leave no step that names a file.
    if (path.empty())
        return std::nullopt;
    return path;
}
