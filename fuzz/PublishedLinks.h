#pragma once
// The links of a menu's published markup as a visitor's browser follows them: the markup read back
// with the HTML5 parser, character references decoded, and each href taken as the address parser
// takes it. Written apart from the importers' own link rules, so that the targets check those rules
// against what a browser does.

#include "platform/WideString.h"

#include <gumbo.h>

#include <cctype>
#include <string>
#include <vector>

namespace PublishedLinks {

// The scheme of an address, lower case, as the address parser finds it: C0 controls and blanks
// around the address dropped, tabs and line ends inside it removed, then an ASCII letter and
// letters, digits, "+", "-" or "." up to a ":". Empty for an address without one.
inline std::string SchemeOf(const std::string& strHref)
{
    std::string strRead;
    for (const char ch : strHref)
        if (ch != '\t' && ch != '\n' && ch != '\r')
            strRead += ch;
    size_t nStart = 0;
    while (nStart < strRead.size() && static_cast<unsigned char>(strRead[nStart]) <= 0x20)
        ++nStart;
    std::string strScheme;
    for (size_t n = nStart; n < strRead.size(); ++n) {
        const unsigned char ch = static_cast<unsigned char>(strRead[n]);
        if (ch == ':')
            return strScheme;
        const bool bFits =
            std::isalpha(ch) || (n > nStart && (std::isdigit(ch) || ch == '+' || ch == '-' || ch == '.'));
        if (!bFits)
            return {};
        strScheme += static_cast<char>(std::tolower(ch));
    }
    return {};
}

inline bool RunsScript(const std::string& strScheme)
{
    return strScheme == "javascript" || strScheme == "vbscript" || strScheme == "data";
}

// The scheme of every anchor's href in the markup, in document order: one per item, in item order.
inline std::vector<std::string> AnchorSchemes(const std::u16string& strMarkup)
{
    const std::string strHtml = Utf16ToUtf8(strMarkup);
    GumboOutput* pOutput = gumbo_parse_with_options(&kGumboDefaultOptions, strHtml.data(), strHtml.size());
    std::vector<std::string> schemes;
    std::vector<const GumboNode*> stack = {pOutput->root};
    while (!stack.empty()) {
        const GumboNode* pNode = stack.back();
        stack.pop_back();
        if (pNode->type != GUMBO_NODE_ELEMENT)
            continue;
        if (pNode->v.element.tag == GUMBO_TAG_A) {
            const GumboAttribute* pHref = gumbo_get_attribute(&pNode->v.element.attributes, "href");
            schemes.push_back(pHref ? SchemeOf(pHref->value) : std::string());
        }
        const GumboVector& children = pNode->v.element.children;
        for (unsigned n = children.length; n-- > 0;)
            stack.push_back(static_cast<const GumboNode*>(children.data[n]));
    }
    gumbo_destroy_output(&kGumboDefaultOptions, pOutput);
    return schemes;
}

}  // namespace PublishedLinks
