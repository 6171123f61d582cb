/*
 * Answers questions about a parsed site structure by walking its tree in place. Both page searches
 * hand an attribute test to one shared walk that stops at the first match. The elements returned
 * still belong to the document and die when it is cleared.
 */
#include "site/SitePages.h"

#include "platform/WideString.h"

namespace {

template <typename TMatch> const CXmlElement* FindBelowRoot(const CXmlDocument& document, TMatch&& matches)
{
    const CXmlElement* const pRoot = &document.m_Root;
    size_t nLevel = 1;
    // The root itself is never tested; without children, front() is null and the loop does not
    // start.
    for (const CXmlElement* pElement = pRoot->m_Children.front(); pElement;
         pElement = NextInDocumentOrder(pElement, pRoot, nLevel))
        if (matches(*pElement))
            return pElement;
    return nullptr;
}

bool AttributeEqualsNoCase(const CXmlElement& element, std::u16string_view strName, std::u16string_view strValue)
{
    std::u16string_view strStored;
    // A missing attribute leaves strStored empty, so it compares like an empty value.
    element.m_Attributes.Lookup(strName, strStored);
    return EqualsNoCase(strStored, strValue);
}

}  // namespace

const CXmlElement* FindCurrentPage(const CXmlDocument& document)
{
    return FindBelowRoot(document, [](const CXmlElement& element) {
        return AttributeEqualsNoCase(element, u"current_page", u"true");
    });
}

const CXmlElement* FindPageByName(const CXmlDocument& document, std::u16string_view strName)
{
    return FindBelowRoot(document, [strName](const CXmlElement& element) {
        return AttributeEqualsNoCase(element, u"name", strName);
    });
}

std::vector<std::u16string> GetBookmarkNames(const CXmlElement& page)
{
    std::vector<std::u16string> names;
    for (const CXmlElement& child : page.m_Children)
        if (EqualsNoCase(child.m_strTag, u"bookmark"))
            names.push_back(child.GetAttribute(u"name"));
    return names;
}
