/*
 * Stores elements and their attributes and frees them without recursion. Attributes stay in a
 * sorted array, so reading and writing use the same binary search. Children belong to their parent
 * through unique pointers, and the destructor and Clear both empty an element through
 * RemoveChildren.
 */
#include "SiteStructure.h"

#include <algorithm>

namespace {

bool NameBefore(const CXmlAttributes::CEntry& entry, std::u16string_view strName)
{
    return entry.first < strName;
}

}  // namespace

// The pointer aims into the array, so a later SetAt or RemoveAll can invalidate it.
const std::u16string* CXmlAttributes::Lookup(std::u16string_view strName) const
{
    const auto it = std::lower_bound(m_Entries.begin(), m_Entries.end(), strName, NameBefore);
    return it != m_Entries.end() && it->first == strName ? &it->second : nullptr;
}

void CXmlAttributes::SetAt(std::u16string_view strName, std::u16string_view strValue)
{
    // lower_bound gives the first name not less than strName, which is either the match or the
    // place to insert: with a and c stored, b goes in before c and the order holds.
    const auto it = std::lower_bound(m_Entries.begin(), m_Entries.end(), strName, NameBefore);
    if (it != m_Entries.end() && it->first == strName)
        it->second = strValue;
    else
        m_Entries.emplace(it, strName, strValue);
}

CXmlElement::~CXmlElement()
{
    RemoveChildren();
}

std::u16string CXmlElement::GetAttribute(std::u16string_view strName) const
{
    const std::u16string* pValue = m_Attributes.Lookup(strName);
    return pValue ? *pValue : std::u16string();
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

CXmlElement& CXmlElement::AppendChild(std::u16string_view strTag)
{
    auto pChild = std::make_unique<CXmlElement>();
    pChild->m_strTag = strTag;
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
        // Moving the children out left null pointers in this vector. If they stayed, the element's
        // destructor would call RemoveChildren again and follow a null pointer.
        pElement->m_Children.clear();
    }
}

void CXmlDocument::Clear()
{
    m_Root.RemoveChildren();
    m_Root.m_strTag.clear();
    m_Root.m_Attributes.RemoveAll();
}
