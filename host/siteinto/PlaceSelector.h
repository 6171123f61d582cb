#pragma once
// Which element of a page is the menu's place: by default the one marked data-vantra-menu, else the
// first that a simple selector names: "#nav" (an id), ".nav" (a class) or "nav" (an element name).

#include <optional>
#include <string>
#include <string_view>

class CPlaceSelector {
public:
    enum class EKind { Marked, Id, Class, Name };

    EKind m_eKind = EKind::Marked;
    // The id, the class or the element name in lower case.
    std::string m_strValue;

    // What the user wrote as --at, or why it is no selector vantra reads.
    static std::optional<CPlaceSelector> Parse(std::string_view strSelector, std::string& strProblem);

    // "no element marked data-vantra-menu", "no element with the id \"nav\"" ...
    std::string Missing() const;
};

// Elements whose contents the menu cannot replace: they would take the page's own with them, or
// cannot hold markup. strTagName is in lower case.
bool IsUnfitPlace(std::string_view strTagName);

inline constexpr const char* g_pszPlaceAttribute = "data-vantra-menu";
