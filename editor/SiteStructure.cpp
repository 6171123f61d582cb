#include "SiteStructure.h"

#include "WideString.h"

#include <algorithm>

CXmlElement::~CXmlElement()
{
    RemoveChildren();
}

std::u16string CXmlElement::GetAttribute(std::u16string_view strName) const
{
    const auto it = m_Attributes.find(strName);
    return it == m_Attributes.end() ? std::u16string() : it->second;
}

CXmlElement* CXmlElement::GetFirstChild()
{
    m_nNextChild = 0;
    return GetNextChild();
}

CXmlElement* CXmlElement::GetNextChild()
{
    if (m_nNextChild >= m_Children.size())
        return nullptr;
    return m_Children[m_nNextChild++].get();
}

CXmlElement& CXmlElement::AppendChild(std::u16string strTag)
{
    auto pChild = std::make_unique<CXmlElement>();
    pChild->m_strTag = std::move(strTag);
    pChild->m_pParent = this;
    m_Children.push_back(std::move(pChild));
    return *m_Children.back();
}

void CXmlElement::RemoveChildren()
{
    // Detach the descendants onto a worklist and free them one at a time, each already childless,
    // so that no destructor ever runs inside another.
    std::vector<std::unique_ptr<CXmlElement>> pending = std::move(m_Children);
    m_Children.clear();
    m_nNextChild = 0;
    while (!pending.empty()) {
        std::unique_ptr<CXmlElement> pElement = std::move(pending.back());
        pending.pop_back();
        for (std::unique_ptr<CXmlElement>& pChild : pElement->m_Children)
            pending.push_back(std::move(pChild));
        pElement->m_Children.clear();
    }
}

namespace {

enum class ETagKind { start, end, emptyElement, skip };

std::u16string_view TrimBlanks(std::u16string_view strText)
{
    while (!strText.empty() && IsBlankChar(strText.front()))
        strText.remove_prefix(1);
    while (!strText.empty() && IsBlankChar(strText.back()))
        strText.remove_suffix(1);
    return strText;
}

// name="value" pairs, values between double quotes taken as written. Anything before an "=" is the
// name, so an attribute without "=" becomes part of the next one's name; a missing quote ends it all.
void ReadAttributes(std::u16string_view strText, std::map<std::u16string, std::u16string, std::less<>>& attributes)
{
    constexpr auto npos = std::u16string_view::npos;
    size_t nPos = 0;
    while (nPos < strText.size()) {
        const size_t nEquals = strText.find(u'=', nPos);
        if (nEquals == npos)
            return;
        std::u16string strName(TrimBlanks(strText.substr(nPos, nEquals - nPos)));
        const size_t nOpen = strText.find(u'"', nEquals);
        if (nOpen == npos) {
            attributes.insert_or_assign(std::move(strName), std::u16string());
            return;
        }
        const size_t nClose = strText.find(u'"', nOpen + 1);
        if (nClose == npos) {
            attributes.insert_or_assign(std::move(strName), std::u16string(strText.substr(nOpen + 1)));
            return;
        }
        attributes.insert_or_assign(std::move(strName), std::u16string(strText.substr(nOpen + 1, nClose - nOpen - 1)));
        nPos = nClose + 1;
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

class CSiteStructureReader {
public:
    explicit CSiteStructureReader(CXmlElement& root) : m_root(root), m_pCurrent(&root)
    {
        m_strContent.reserve(4096);
    }

    // One pass: text between tags is passed over, since nothing reads it; a tag runs from its "<"
    // to the first ">" after it. A tag left open at the end of the text is dropped.
    void Read(std::u16string_view strText)
    {
        const char16_t* p = strText.data();
        const char16_t* const pEnd = p + strText.size();
        while (p != pEnd) {
            const char16_t* pMarker = std::find_if(p, pEnd, [](char16_t ch) { return ch == u'<' || ch == u'>'; });
            if (pMarker == pEnd)
                return;
            const char16_t* pClose = *pMarker == u'>' ? pMarker : std::find(pMarker + 1, pEnd, u'>');
            if (pClose == pEnd)
                return;
            ReadTag(std::u16string_view(pMarker, static_cast<size_t>(pClose - pMarker) + 1));
            p = pClose + 1;
        }
    }

private:
    void ReadTag(std::u16string_view strTag)
    {
        const ETagKind kind = ClassifyTag(strTag, m_strContent);
        if (kind == ETagKind::skip)
            return;
        if (kind == ETagKind::start || kind == ETagKind::emptyElement)
            OpenElement();
        if (kind == ETagKind::end || kind == ETagKind::emptyElement) {
            // End tags are not matched by name: any of them closes the current element.
            if (m_pCurrent->m_pParent)
                m_pCurrent = m_pCurrent->m_pParent;
        }
    }

    void OpenElement()
    {
        const std::u16string_view strContent = m_strContent;
        const size_t nBlank = strContent.find(u' ');
        const std::u16string_view strName = strContent.substr(0, nBlank);
        const std::u16string_view strAttributes =
            nBlank == std::u16string_view::npos ? std::u16string_view() : TrimBlanks(strContent.substr(nBlank + 1));
        if (m_root.m_strTag.empty()) {
            // The first named tag names the root; it stays current.
            m_root.m_strTag = strName;
            m_root.m_Attributes.clear();
            ReadAttributes(strAttributes, m_root.m_Attributes);
            return;
        }
        CXmlElement& element = m_pCurrent->AppendChild(std::u16string(strName));
        ReadAttributes(strAttributes, element.m_Attributes);
        m_pCurrent = &element;
    }

    CXmlElement& m_root;
    CXmlElement* m_pCurrent;
    std::u16string m_strContent;  // the tag between its markers, reused from tag to tag
};

}  // namespace

void CXmlDocument::Parse(std::u16string_view strText)
{
    Clear();
    CSiteStructureReader(m_Root).Read(strText);
}

void CXmlDocument::Clear()
{
    m_Root.RemoveChildren();
    m_Root.m_strTag.clear();
    m_Root.m_Attributes.clear();
}
