#include "host/menudata/LinkRules.h"

#include "platform/WideString.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// The characters that can make up, or come before, the scheme once character references are
// decoded: blanks and control characters, the scheme's own letters, digits and "+-.", and the
// "&#;" of a reference. The link's first other character ends any scheme.
bool MayLeadToScheme(char16_t ch)
{
    return ch <= 0x20 || (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
           ch == u'+' || ch == u'-' || ch == u'.' || ch == u'&' || ch == u'#' || ch == u';';
}

// The start of the link up to its first ":" or the first character that no scheme can hold.
std::u16string_view SchemePart(std::u16string_view strLink)
{
    size_t nEnd = 0;
    while (nEnd < strLink.size() && MayLeadToScheme(strLink[nEnd]))
        ++nEnd;
    return strLink.substr(0, nEnd < strLink.size() && strLink[nEnd] == u':' ? nEnd + 1 : nEnd);
}

// The text as the HTML parser gives back an attribute value holding it, character references
// decoded. The part holds no quote, "<" or ">", so it cannot leave the attribute.
std::string DecodedAsAttribute(const std::string& strPart)
{
    const std::string strHtml = "<a href=\"" + strPart + "\">";
    GumboOutput* pOutput = gumbo_parse_with_options(&kGumboDefaultOptions, strHtml.data(), strHtml.size());
    std::string strValue = strPart;
    const GumboNode* pBody = nullptr;
    const GumboVector& html = static_cast<const GumboNode*>(pOutput->root)->v.element.children;
    for (unsigned n = 0; n < html.length; ++n)
        if (static_cast<const GumboNode*>(html.data[n])->v.element.tag == GUMBO_TAG_BODY)
            pBody = static_cast<const GumboNode*>(html.data[n]);
    if (pBody && pBody->v.element.children.length > 0) {
        const GumboNode* pAnchor = static_cast<const GumboNode*>(pBody->v.element.children.data[0]);
        if (pAnchor->type == GUMBO_NODE_ELEMENT)
            if (const GumboAttribute* pHref = gumbo_get_attribute(&pAnchor->v.element.attributes, "href"))
                strValue = pHref->value;
    }
    gumbo_destroy_output(&kGumboDefaultOptions, pOutput);
    return strValue;
}

// What the browser's address parser reads: C0 controls and blanks around the link dropped, tabs and
// line ends inside it removed.
std::string AsTheAddressParserReadsIt(std::string strLink)
{
    strLink.erase(std::remove_if(strLink.begin(), strLink.end(),
                                 [](char ch) { return ch == '\t' || ch == '\n' || ch == '\r'; }),
                  strLink.end());
    const auto IsLeadingJunk = [](char ch) { return static_cast<unsigned char>(ch) <= 0x20; };
    strLink.erase(strLink.begin(), std::find_if_not(strLink.begin(), strLink.end(), IsLeadingJunk));
    return strLink;
}

// Whether references in the part could make the ":" that ends a scheme, or hide one before it; only
// then is the part worth a parse.
bool MayDecodeToScheme(const std::string& strPart)
{
    if (strPart.find('&') == std::string::npos)
        return false;
    return strPart.find(':') != std::string::npos || strPart.find("&#") != std::string::npos ||
           strPart.find("&colon") != std::string::npos;
}

}  // namespace

std::string LinkScheme(std::u16string_view strLink)
{
    std::string strPart = Utf16ToUtf8(SchemePart(strLink));
    if (MayDecodeToScheme(strPart))
        strPart = DecodedAsAttribute(strPart);
    const std::string strRead = AsTheAddressParserReadsIt(std::move(strPart));
    const size_t nColon = strRead.find(':');
    if (nColon == std::string::npos || nColon == 0 || !std::isalpha(static_cast<unsigned char>(strRead[0])))
        return {};
    std::string strScheme = strRead.substr(0, nColon);
    for (char& ch : strScheme) {
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '+' && ch != '-' && ch != '.')
            return {};
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return strScheme;
}

ELinkRisk LinkRisk(std::u16string_view strLink)
{
    const std::string strScheme = LinkScheme(strLink);
    if (strScheme == "file")
        return ELinkRisk::LocalFile;
    constexpr std::array<std::string_view, 3> kScriptSchemes = {"javascript", "vbscript", "data"};
    if (std::find(kScriptSchemes.begin(), kScriptSchemes.end(), strScheme) != kScriptSchemes.end())
        return ELinkRisk::Script;
    return ELinkRisk::None;
}
