// Reading the site-structure text: one pass, a tag running from its "<" to the first ">" after it.
#include "platform/WideString.h"
#include "site/CharScan.h"
#include "site/SiteStructure.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace {

enum class ETagKind { start, end, emptyElement, skip };

// Every blank is a control character or the space, so most characters are told apart at once.
bool IsBlank(char16_t ch)
{
    return ch <= u' ' && IsBlankChar(ch);
}

std::u16string_view TrimBlanks(std::u16string_view strText)
{
    while (!strText.empty() && IsBlank(strText.front()))
        strText.remove_prefix(1);
    while (!strText.empty() && IsBlank(strText.back()))
        strText.remove_suffix(1);
    return strText;
}

// name="value" pairs, values between double quotes taken as written. Anything before an "=" is the
// name, so an attribute without "=" becomes part of the next one's name; a missing quote ends it all.
void SplitAttributes(std::u16string_view strText, std::vector<CXmlAttributes::CEntry>& entries)
{
    entries.clear();
    const char16_t* p = strText.data();
    const char16_t* const pEnd = p + strText.size();
    while (p != pEnd) {
        const char16_t* pEquals = FindChar(p, pEnd, u'=');
        if (pEquals == pEnd)
            return;
        const std::u16string_view strName = TrimBlanks(std::u16string_view(p, static_cast<size_t>(pEquals - p)));
        const char16_t* pOpen = FindChar(pEquals, pEnd, u'"');
        if (pOpen == pEnd) {
            entries.push_back({strName, {}});
            return;
        }
        const char16_t* pClose = FindChar(pOpen + 1, pEnd, u'"');
        entries.push_back({strName, std::u16string_view(pOpen + 1, static_cast<size_t>(pClose - pOpen - 1))});
        if (pClose == pEnd)
            return;
        p = pClose + 1;
    }
}

// Walks one tag, from its "<" (absent when a ">" stood outside any tag) through its ">", collecting
// what lies between the markers into strContent.
ETagKind ClassifyTag(std::u16string_view strTag, std::u16string& strContent)
{
    strContent.clear();
    ETagKind kind = ETagKind::start;
    char16_t chPrevious = 0;
    bool bSlashKept = false;  // the previous character was a "/" that went into strContent
    for (const char16_t ch : strTag) {
        const bool bAfterSlashKept = bSlashKept;
        bSlashKept = false;
        if (chPrevious == u'<' && (ch == u'!' || ch == u'?'))
            return ETagKind::skip;
        if (chPrevious == u'<' && ch == u'/') {
            kind = ETagKind::end;
        } else if (chPrevious == u'/' && ch == u'>') {
            // Only the slash of "/>" goes; in "</>" that slash marked an end tag and is not content.
            if (bAfterSlashKept)
                strContent.pop_back();
            kind = ETagKind::emptyElement;
        } else if (ch != u'<' && ch != u'>') {
            strContent.push_back(ch);
            bSlashKept = ch == u'/';
        }
        chPrevious = ch;
    }
    return kind;
}

// The same walk for the common tag whose only "<" is its first character: the content is then a
// piece of the tag itself and nothing is copied.
ETagKind ClassifySimpleTag(std::u16string_view strTag, std::u16string_view& strContent)
{
    std::u16string_view strBody = strTag.substr(1, strTag.size() - 2);
    ETagKind kind = ETagKind::start;
    if (!strBody.empty() && (strBody.front() == u'!' || strBody.front() == u'?'))
        return ETagKind::skip;
    if (!strBody.empty() && strBody.front() == u'/') {
        strBody.remove_prefix(1);
        // In "</>" the slash marks the end tag, and the ">" after it makes it an empty element.
        kind = strBody.empty() ? ETagKind::emptyElement : ETagKind::end;
    }
    if (!strBody.empty() && strBody.back() == u'/') {
        strBody.remove_suffix(1);
        kind = ETagKind::emptyElement;
    }
    strContent = strBody;
    return kind;
}

// The first "<" or ">" from p on, or pEnd.
const char16_t* FindTagMarker(const char16_t* p, const char16_t* pEnd)
{
    return FindEither(p, pEnd, u'<', u'>');
}

// Tag names repeat from element to element: each recent one is copied into the arena once, and its
// elements share that copy.
class CTagNames {
public:
    explicit CTagNames(CXmlArena& arena) : m_Arena(arena) {}

    void Name(CXmlTag& tag, std::u16string_view strName)
    {
        for (const std::u16string_view strKnown : m_aKnown) {
            if (strKnown == strName) {
                tag.Share(strKnown.data(), static_cast<uint32_t>(strKnown.size()));
                return;
            }
        }
        auto* pChars = static_cast<char16_t*>(m_Arena.Allocate(strName.size() * sizeof(char16_t)));
        std::copy(strName.begin(), strName.end(), pChars);
        m_aKnown[m_nNextSlot] = std::u16string_view(pChars, strName.size());
        m_nNextSlot = (m_nNextSlot + 1) % m_aKnown.size();
        tag.Share(pChars, static_cast<uint32_t>(strName.size()));
    }

private:
    CXmlArena& m_Arena;
    std::array<std::u16string_view, 8> m_aKnown{};
    size_t m_nNextSlot = 0;
};

class CSiteStructureReader {
public:
    CSiteStructureReader(CXmlElement& root, CXmlArena& arena)
        : m_root(root), m_pCurrent(&root), m_Arena(arena), m_TagNames(arena)
    {
        m_strContent.reserve(4096);
    }

    // Text between tags is passed over, since nothing reads it. A tag still open at the end of the
    // text is dropped.
    void Read(std::u16string_view strText)
    {
        const char16_t* p = strText.data();
        const char16_t* const pEnd = p + strText.size();
        while (p != pEnd) {
            const char16_t* pMarker = FindTagMarker(p, pEnd);
            if (pMarker == pEnd)
                return;
            if (*pMarker == u'>') {  // outside any tag: a tag of its own
                ReadAssembledTag(std::u16string_view(pMarker, 1));
                p = pMarker + 1;
                continue;
            }
            const char16_t* pClose = FindTagMarker(pMarker + 1, pEnd);
            const bool bSimple = pClose != pEnd && *pClose == u'>';
            if (!bSimple)
                pClose = FindChar(pClose, pEnd, u'>');
            if (pClose == pEnd)
                return;
            const std::u16string_view strTag(pMarker, static_cast<size_t>(pClose - pMarker) + 1);
            if (bSimple) {
                std::u16string_view strContent;
                const ETagKind kind = ClassifySimpleTag(strTag, strContent);
                ApplyTag(kind, strContent);
            } else {
                ReadAssembledTag(strTag);
            }
            p = pClose + 1;
        }
    }

private:
    void ReadAssembledTag(std::u16string_view strTag)
    {
        const ETagKind kind = ClassifyTag(strTag, m_strContent);
        ApplyTag(kind, m_strContent);
    }

    void ApplyTag(ETagKind kind, std::u16string_view strContent)
    {
        if (kind == ETagKind::skip)
            return;
        if (kind == ETagKind::start || kind == ETagKind::emptyElement)
            OpenElement(strContent);
        if (kind == ETagKind::end || kind == ETagKind::emptyElement) {
            // End tags are not matched by name: any of them closes the current element.
            if (m_pCurrent->m_pParent)
                m_pCurrent = m_pCurrent->m_pParent;
        }
    }

    void OpenElement(std::u16string_view strContent)
    {
        const char16_t* const pEnd = strContent.data() + strContent.size();
        const char16_t* const pBlank = FindChar(strContent.data(), pEnd, u' ');
        const std::u16string_view strName(strContent.data(), static_cast<size_t>(pBlank - strContent.data()));
        const std::u16string_view strAttributes =
            pBlank == pEnd ? std::u16string_view()
                           : TrimBlanks(std::u16string_view(pBlank + 1, static_cast<size_t>(pEnd - pBlank - 1)));
        if (m_root.m_strTag.empty()) {
            // The first named tag names the root, which stays current.
            m_TagNames.Name(m_root.m_strTag, strName);
            ReadAttributes(strAttributes, m_root.m_Attributes);
            return;
        }
        CXmlElement& element = m_pCurrent->AppendChild(m_Arena);
        m_TagNames.Name(element.m_strTag, strName);
        ReadAttributes(strAttributes, element.m_Attributes);
        m_pCurrent = &element;
    }

    void ReadAttributes(std::u16string_view strText, CXmlAttributes& attributes)
    {
        SplitAttributes(strText, m_Entries);
        attributes.Assign(m_Entries, m_Arena);
    }

    CXmlElement& m_root;
    CXmlElement* m_pCurrent;
    CXmlArena& m_Arena;
    CTagNames m_TagNames;
    std::u16string m_strContent;                    // a tag's content when it must be assembled, reused from tag to tag
    std::vector<CXmlAttributes::CEntry> m_Entries;  // a tag's attributes, pointing into its text
};

}  // namespace

void CXmlDocument::Parse(std::u16string_view strText)
{
    if (strText.size() > UINT32_MAX)
        throw std::length_error("a site structure of 4 G characters or more");
    Clear();
    CSiteStructureReader(m_Root, m_Arena).Read(strText);
}
