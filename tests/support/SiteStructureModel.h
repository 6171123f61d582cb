/*
 * Turns site-structure text into an outline in two steps. The first gathers the characters from
 * '<' to '>' in a buffer, lets Classify sort the tag and extract its content, and splits that into
 * a name and attributes for a flat list of elements linked by index. The second walks the list
 * from the root and writes the lines. The overload for a CXmlDocument walks the reader's tree
 * instead, and both write through ElementLine, so the two results can be compared as plain
 * strings.
 */
#pragma once
// The site-structure reader as its algorithm reads: one character at a time into a tag buffer with an
// inside-tag flag, attributes in a std::map. Slow and plain on purpose, it is what the reader's
// fast paths (tags read in place, markers found eight characters at a time, shared tag names,
// sorted attribute blocks) are compared with, character for character.
//
// Both sides give an outline: "LEVEL:TAG|NAME=VALUE|...\n" for the root (level 0, left out while the
// document is empty) and then every element in document order.

#include "platform/WideString.h"
#include "site/SiteStructure.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace SiteStructureModel {

// Parent and children are indices into the element list, not pointers, because the list grows
// while it is read. The root is index 0.
struct CElement {
    std::u16string strTag;
    std::map<std::u16string, std::u16string> attributes;
    std::vector<size_t> children;
    size_t nParent = 0;
};

inline std::u16string_view Trimmed(std::u16string_view strText)
{
    while (!strText.empty() && IsBlankChar(strText.front()))
        strText.remove_prefix(1);
    while (!strText.empty() && IsBlankChar(strText.back()))
        strText.remove_suffix(1);
    return strText;
}

// Takes the name before each '=' and the value between the next two quotes, so a=x b="2" gives a
// the value 2 and no b. A repeated name keeps its last value. Text without '=' is ignored, a
// missing opening quote gives an empty value, and a missing closing quote lets the value run to
// the end.
inline std::map<std::u16string, std::u16string> ReadAttributes(std::u16string_view strText)
{
    constexpr auto npos = std::u16string_view::npos;
    std::map<std::u16string, std::u16string> attributes;
    size_t nPos = 0;
    while (nPos < strText.size()) {
        const size_t nEquals = strText.find(u'=', nPos);
        if (nEquals == npos)
            break;
        const std::u16string strName(Trimmed(strText.substr(nPos, nEquals - nPos)));
        const size_t nOpen = strText.find(u'"', nEquals);
        if (nOpen == npos) {
            attributes[strName].clear();
            break;
        }
        const size_t nClose = strText.find(u'"', nOpen + 1);
        attributes[strName] = strText.substr(nOpen + 1, nClose == npos ? npos : nClose - nOpen - 1);
        if (nClose == npos)
            break;
        nPos = nClose + 1;
    }
    return attributes;
}

enum class EKind { start, end, emptyElement, skip };

// Appends the content to strContent, which must come in empty. "</a>" gives an end with "a";
// "<br/>" first collects "br/" and drops the slash at the '>'. On skip the content may be
// incomplete and is not to be used.
inline EKind Classify(std::u16string_view strBuffer, std::u16string& strContent)
{
    EKind kind = EKind::start;
    char16_t chPrevious = 0;
    bool bPreviousKept = false;
    for (const char16_t ch : strBuffer) {
        const bool bSlashKept = chPrevious == u'/' && bPreviousKept;
        bPreviousKept = false;
        if (chPrevious == u'<' && (ch == u'!' || ch == u'?'))
            return EKind::skip;
        if (chPrevious == u'<' && ch == u'/') {
            kind = EKind::end;
        } else if (chPrevious == u'/' && ch == u'>') {
            // Only a slash that was added to the content may be taken off. In "</>" the slash
            // marked an end tag and was not added, so the content is empty and there is nothing to
            // pop.
            if (bSlashKept)
                strContent.pop_back();
            kind = EKind::emptyElement;
        } else if (ch != u'<' && ch != u'>') {
            strContent += ch;
            bPreviousKept = true;
        }
        chPrevious = ch;
    }
    return kind;
}

inline std::u16string ElementLine(size_t nLevel, std::u16string_view strTag, std::u16string strAttributes)
{
    return FormatDecimal(static_cast<int32_t>(nLevel)) + u":" + std::u16string(strTag) + strAttributes + u"\n";
}

inline std::u16string Outline(std::u16string_view strText)
{
    std::vector<CElement> elements(1);  // the root first
    size_t nCurrent = 0;
    std::u16string strBuffer;
    bool bInside = false;
    for (const char16_t ch : strText) {
        if (ch == u'<') {
            strBuffer += ch;
            bInside = true;
        } else if (ch == u'>') {
            // A '>' outside a tag comes here too, with a buffer of just ">". Classify takes that
            // for a start with an empty name, so once the root has its name, a nameless element
            // opens.
            strBuffer += ch;
            std::u16string strContent;
            const EKind kind = Classify(strBuffer, strContent);
            strBuffer.clear();
            bInside = false;
            if (kind == EKind::skip)
                continue;
            if (kind == EKind::start || kind == EKind::emptyElement) {
                // Only a space ends the name; a tab would stay part of it.
                const size_t nBlank = strContent.find(u' ');
                const std::u16string strName = strContent.substr(0, nBlank);
                const auto attributes = ReadAttributes(
                    nBlank == std::u16string::npos ? u"" : Trimmed(std::u16string_view(strContent).substr(nBlank + 1)));
                if (elements[0].strTag.empty()) {
                    elements[0].strTag = strName;
                    elements[0].attributes = attributes;
                } else {
                    elements.push_back({strName, attributes, {}, nCurrent});
                    elements[nCurrent].children.push_back(elements.size() - 1);
                    nCurrent = elements.size() - 1;
                }
            }
            // End tags are not matched by name; each closes the current element. The root is never
            // left, so in "<a></a><b>" the b becomes a child of a.
            if ((kind == EKind::end || kind == EKind::emptyElement) && nCurrent != 0)
                nCurrent = elements[nCurrent].nParent;
        } else if (bInside) {
            strBuffer += ch;
        }
    }

    std::u16string strOutline;
    if (elements[0].strTag.empty())
        return strOutline;
    // Depth first from the root, children in document order.
    std::vector<std::pair<size_t, size_t>> pending{{0, 0}};
    while (!pending.empty()) {
        const auto [nElement, nLevel] = pending.back();
        pending.pop_back();
        std::u16string strAttributes;
        for (const auto& [strName, strValue] : elements[nElement].attributes)
            strAttributes += u"|" + strName + u"=" + strValue;
        strOutline += ElementLine(nLevel, elements[nElement].strTag, strAttributes);
        const std::vector<size_t>& children = elements[nElement].children;
        // Pushed last to first, so that the first child is popped next and its whole subtree is
        // written before its siblings.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back({*it, nLevel + 1});
    }
    return strOutline;
}

// The same outline of what the reader made.
inline std::u16string Outline(const CXmlDocument& document)
{
    std::u16string strOutline;
    if (document.IsEmpty())
        return strOutline;
    const auto line = [&strOutline](size_t nLevel, const CXmlElement& element) {
        std::u16string strAttributes;
        // The model's map lists attributes sorted by name, so the outlines agree only if these
        // entries come in that order too.
        for (const CXmlAttributes::CEntry entry : element.m_Attributes)
            strAttributes += u"|" + std::u16string(entry.strName) + u"=" + std::u16string(entry.strValue);
        strOutline += ElementLine(nLevel, element.m_strTag, strAttributes);
    };
    line(0, document.m_Root);
    size_t nLevel = 1;
    for (const CXmlElement* pElement = document.m_Root.m_Children.front(); pElement;
         pElement = NextInDocumentOrder(pElement, &document.m_Root, nLevel))
        line(nLevel, *pElement);
    return strOutline;
}

}  // namespace SiteStructureModel
