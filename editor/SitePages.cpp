/*
 * Searches the element tree of a site document without changing it. Both page lookups hand a match
 * test to one shared pre-order walk, which returns the first element that passes, or null. The
 * pointers returned belong to the document, while bookmark names are copied out of the page.
 */
#include "SitePages.h"

#include "WideString.h"

namespace {

// Pre-order search below the root along the child, sibling and parent links: no recursion and no
// stack, so any nesting depth is safe.
template <typename TMatch> const CXmlElement* FindBelowRoot(const CXmlDocument& document, TMatch&& matches)
{
    const CXmlElement* const pRoot = &document.m_Root;
    for (const CXmlElement* pElement = pRoot->m_Children.front(); pElement;) {
        if (matches(*pElement))
            return pElement;
        if (!pElement->m_Children.empty()) {
            pElement = pElement->m_Children.front();
            continue;
        }
        // Climbs from a finished branch to the nearest ancestor that has a following sibling. If
        // it gets back to the root nothing is left, and the root's own siblings are not looked at.
        while (pElement != pRoot && !pElement->GetNextSibling())
            pElement = pElement->m_pParent;
        pElement = pElement == pRoot ? nullptr : pElement->GetNextSibling();
    }
    return nullptr;
}

bool AttributeEqualsNoCase(const CXmlElement& element, std::u16string_view strName, std::u16string_view strValue)
{
    std::u16string_view strStored;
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
    // Only direct children count; a bookmark nested deeper is not listed.
    for (const CXmlElement& child : page.m_Children)
        if (EqualsNoCase(child.m_strTag, u"bookmark"))
            names.push_back(child.GetAttribute(u"name"));
    return names;
}
