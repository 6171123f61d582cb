/*
 * Turns a set of font faces into the names on offer: filter, sort, then drop names equal but for
 * case.
 */
#include "controls/FontList.h"

#include "platform/WideString.h"

#include <algorithm>

bool IsListedFont(const CFontFace& face)
{
    return face.m_bScalable && !face.m_bSymbol && !face.m_strName.empty() && face.m_strName.front() != u'@';
}

std::vector<std::u16string> FontListOf(const std::vector<CFontFace>& faces)
{
    std::vector<std::u16string> names;
    for (const CFontFace& face : faces)
        if (IsListedFont(face))
            names.push_back(face.m_strName);
    const auto lessNoCase = [](const std::u16string& a, const std::u16string& b) {
        const int nOrder = CompareNoCase(a, b);
        // Names differing only in case fall back to code unit order, so std::unique keeps the same
        // one whatever the input order: "ARIAL" before "Arial".
        return nOrder != 0 ? nOrder < 0 : a < b;
    };
    std::sort(names.begin(), names.end(), lessNoCase);
    names.erase(std::unique(names.begin(), names.end(),
                            [](const std::u16string& a, const std::u16string& b) { return EqualsNoCase(a, b); }),
                names.end());
    return names;
}
