#include "site/SiteStructure.h"

#include <algorithm>
#include <new>

// Each element's bytes are paid for in page faults and cache misses as a large structure is read.
static_assert(sizeof(CXmlElement) <= 72, "an element stays small");

namespace {

bool NameBefore(const CXmlAttributes::CEntry& left, const CXmlAttributes::CEntry& right)
{
    return left.strName < right.strName;
}

// Stable, so that the later of two entries with one name stays behind the earlier one. Tags carry a
// handful of attributes, where sorting by insertion costs nothing; hostile ones may carry many.
void SortByName(std::vector<CXmlAttributes::CEntry>& entries)
{
    if (entries.size() > 16) {
        std::stable_sort(entries.begin(), entries.end(), NameBefore);
        return;
    }
    for (size_t n = 1; n < entries.size(); ++n)
        for (size_t m = n; m > 0 && NameBefore(entries[m], entries[m - 1]); --m)
            std::swap(entries[m], entries[m - 1]);
}

// Keeps the last of every run of entries with the same name. Entries move only behind a dropped one:
// an entry just written and read back whole stalls the processor.
void KeepLastOfEachName(std::vector<CXmlAttributes::CEntry>& entries)
{
    size_t nKept = 0;
    for (size_t n = 0; n < entries.size(); ++n) {
        if (n + 1 < entries.size() && entries[n + 1].strName == entries[n].strName)
            continue;
        if (nKept != n)
            entries[nKept] = entries[n];
        ++nKept;
    }
    entries.resize(nKept);
}

}  // namespace

bool CXmlAttributes::Lookup(std::u16string_view strName, std::u16string_view& strValue) const
{
    for (const CEntry entry : *this) {
        if (entry.strName == strName) {
            strValue = entry.strValue;
            return true;
        }
    }
    return false;
}

void CXmlAttributes::Assign(std::vector<CEntry>& entries, CXmlArena& arena)
{
    SortByName(entries);
    KeepLastOfEachName(entries);
    if (entries.empty()) {
        m_pBlock = nullptr;
        return;
    }
    size_t nCharacters = 0;
    for (const CEntry& entry : entries)
        nCharacters += entry.strName.size() + entry.strValue.size();
    const size_t nHeaderBytes = (1 + 2 * entries.size()) * sizeof(uint32_t);
    std::byte* pBlock = static_cast<std::byte*>(arena.Allocate(nHeaderBytes + nCharacters * sizeof(char16_t)));
    uint32_t* pHeader = reinterpret_cast<uint32_t*>(pBlock);
    char16_t* pChars = reinterpret_cast<char16_t*>(pBlock + nHeaderBytes);
    // The document's text is shorter than 4 G characters, so every count and length fits.
    pHeader[0] = static_cast<uint32_t>(entries.size());
    for (size_t n = 0; n < entries.size(); ++n) {
        pHeader[1 + 2 * n] = static_cast<uint32_t>(entries[n].strName.size());
        pHeader[2 + 2 * n] = static_cast<uint32_t>(entries[n].strValue.size());
        pChars = std::copy(entries[n].strName.begin(), entries[n].strName.end(), pChars);
        pChars = std::copy(entries[n].strValue.begin(), entries[n].strValue.end(), pChars);
    }
    m_pBlock = pHeader;
}

CXmlAttributes::CIterator CXmlAttributes::begin() const
{
    if (!m_pBlock)
        return {};
    return {m_pBlock + 1, reinterpret_cast<const char16_t*>(m_pBlock + 1 + 2 * m_pBlock[0])};
}

CXmlAttributes::CIterator CXmlAttributes::end() const
{
    if (!m_pBlock)
        return {};
    return {m_pBlock + 1 + 2 * m_pBlock[0], nullptr};
}

void CXmlChildList::push_back(CXmlElement* pAdded)
{
    if (m_pLast)
        m_pLast->m_pNextSibling = pAdded;
    else
        m_pFirst = pAdded;
    m_pLast = pAdded;
    ++m_nCount;
}

void CXmlChildList::clear()
{
    // The elements still to free form one chain through their sibling links. Each one's children
    // are spliced in ahead of the rest before it is freed, so it dies childless and no destructor
    // ever runs inside another.
    CXmlElement* pPending = m_pFirst;
    m_pFirst = m_pLast = m_pNext = nullptr;
    m_nCount = 0;
    while (pPending) {
        CXmlElement* pElement = pPending;
        pPending = pElement->m_pNextSibling;
        CXmlChildList& children = pElement->m_Children;
        if (children.m_pFirst) {
            children.m_pLast->m_pNextSibling = pPending;
            pPending = children.m_pFirst;
            children.m_pFirst = children.m_pLast = children.m_pNext = nullptr;
            children.m_nCount = 0;
        }
        pElement->~CXmlElement();
    }
}

CXmlElement* CXmlChildList::First()
{
    m_pNext = m_pFirst;
    return Next();
}

CXmlElement* CXmlChildList::Next()
{
    CXmlElement* pElement = m_pNext;
    if (pElement)
        m_pNext = pElement->m_pNextSibling;
    return pElement;
}

std::u16string CXmlElement::GetAttribute(std::u16string_view strName) const
{
    std::u16string_view strValue;
    return m_Attributes.Lookup(strName, strValue) ? std::u16string(strValue) : std::u16string();
}

CXmlElement& CXmlElement::AppendChild(CXmlArena& arena)
{
    CXmlElement* pChild = new (arena.Allocate(sizeof(CXmlElement))) CXmlElement;
    m_Children.push_back(pChild);
    pChild->m_pParent = this;
    return *pChild;
}

const CXmlElement* NextInDocumentOrder(const CXmlElement* pElement, const CXmlElement* pTop, size_t& nLevel)
{
    if (!pElement->m_Children.empty()) {
        ++nLevel;
        return pElement->m_Children.front();
    }
    for (; pElement != pTop; pElement = pElement->m_pParent, --nLevel)
        if (pElement->GetNextSibling())
            return pElement->GetNextSibling();
    return nullptr;
}

void CXmlDocument::Clear()
{
    m_Root.m_Children.clear();
    m_Root.m_strTag.clear();
    m_Root.m_Attributes.RemoveAll();
    m_Arena.Release();
}
