#include "SitePages.h"

#include "WideString.h"

namespace {

// Pre-order search below the root with an explicit stack, so any nesting depth is safe.
template <typename TMatch> const CXmlElement* FindBelowRoot(const CXmlDocument& document, TMatch&& matches)
{
    std::vector<const CXmlElement*> pending;
    const auto pushChildren = [&pending](const CXmlElement& element) {
        for (auto it = element.m_Children.rbegin(); it != element.m_Children.rend(); ++it)
            pending.push_back(it->get());
    };
    pushChildren(document.m_Root);
    while (!pending.empty()) {
        const CXmlElement* pElement = pending.back();
        pending.pop_back();
        if (matches(*pElement))
            return pElement;
        pushChildren(*pElement);
    }
    return nullptr;
}

bool AttributeEqualsNoCase(const CXmlElement& element, std::u16string_view strName, std::u16string_view strValue)
{
    const std::u16string* pStored = element.m_Attributes.Lookup(strName);
    return EqualsNoCase(pStored ? std::u16string_view(*pStored) : std::u16string_view(), strValue);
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
    for (const auto& pChild : page.m_Children)
        if (EqualsNoCase(pChild->m_strTag, u"bookmark"))
            names.push_back(pChild->GetAttribute(u"name"));
    return names;
}
