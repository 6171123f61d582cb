/*
 * Turns the text of an --at option into a selector of a kind and a bare value, and words the
 * message for a page where nothing fits it. The first character decides the kind: "#" an id, "." a
 * class, anything else an element name. Ids and classes keep their case, while element names are
 * lowered before they are checked against the list of elements that cannot hold a menu. A failed
 * parse fills strProblem and returns nothing; a successful one leaves strProblem untouched.
 */
#include "host/siteinto/PlaceSelector.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsNameChar(char ch)
{
    // The cast is needed because isalnum is undefined for a negative char, which bytes from 0x80
    // up are where char is signed.
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_' || ch == ':';
}

// Characters that end a simple selector's name in CSS, and blanks, which an id or class cannot hold.
bool IsPlainName(std::string_view strName)
{
    // Bytes from 0x80 up pass, so an id or class in UTF-8 is accepted. "#main .nav" fails on its
    // blank, and "#" alone fails as an empty name.
    return !strName.empty() && std::all_of(strName.begin(), strName.end(), [](char ch) {
        return static_cast<unsigned char>(ch) >= 0x80 || IsNameChar(ch);
    });
}

}  // namespace

bool IsUnfitPlace(std::string_view strTagName)
{
    static constexpr std::string_view kUnfit[] = {"html",     "head",     "body",   "title",     "script",
                                                  "style",    "textarea", "xmp",    "plaintext", "noembed",
                                                  "noframes", "template", "iframe", "noscript",  "br",
                                                  "hr",       "img",      "input",  "meta",      "link",
                                                  "area",     "base",     "col",    "embed",     "source",
                                                  "track",    "wbr",      "param"};
    return std::find(std::begin(kUnfit), std::end(kUnfit), strTagName) != std::end(kUnfit);
}

std::optional<CPlaceSelector> CPlaceSelector::Parse(std::string_view strSelector, std::string& strProblem)
{
    CPlaceSelector selector;
    if (strSelector.starts_with('#') || strSelector.starts_with('.')) {
        selector.m_eKind = strSelector[0] == '#' ? EKind::Id : EKind::Class;
        selector.m_strValue = std::string(strSelector.substr(1));
        if (!IsPlainName(selector.m_strValue)) {
            strProblem = "--at takes an id (#nav), a class (.nav) or an element name (nav)";
            return std::nullopt;
        }
        return selector;
    }
    selector.m_eKind = EKind::Name;
    for (const char ch : strSelector)
        selector.m_strValue += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Stricter than IsPlainName: the name must begin with a letter and hold ASCII only, so
    // "my-menu" passes while "2col" does not.
    if (selector.m_strValue.empty() || !std::isalpha(static_cast<unsigned char>(selector.m_strValue[0])) ||
        !std::all_of(selector.m_strValue.begin(), selector.m_strValue.end(), IsNameChar)) {
        strProblem = "--at takes an id (#nav), a class (.nav) or an element name (nav)";
        return std::nullopt;
    }
    // Only an element name can be judged here; an id or a class does not tell which element
    // carries it.
    if (IsUnfitPlace(selector.m_strValue)) {
        strProblem = "--at " + selector.m_strValue + ": the menu cannot be the contents of a <" + selector.m_strValue +
                     "> element";
        return std::nullopt;
    }
    return selector;
}

std::string CPlaceSelector::Missing() const
{
    switch (m_eKind) {
    case EKind::Marked: return std::string("no element marked ") + g_pszPlaceAttribute;
    case EKind::Id: return "no element with the id \"" + m_strValue + "\"";
    case EKind::Class: return "no element of the class \"" + m_strValue + "\"";
    case EKind::Name: return "no <" + m_strValue + "> element";
    }
    return {};
}
