// The link slots: the host counts, reads and rewrites the links of the whole tree by number.
#include "extension/CorvaneExtension.h"

void CCorvaneExtension::SetMenuItems(std::vector<CMenuItem> items)
{
    m_MenuItems = std::move(items);
    m_ItemIndex.Invalidate();
}

int32_t CCorvaneExtension::GetURLCount()
{
    return m_ItemIndex.Count(m_MenuItems);
}

std::u16string CCorvaneExtension::GetURL(int32_t nNumber)
{
    const CMenuItem* pItem = m_ItemIndex.Find(m_MenuItems, nNumber);
    return pItem ? pItem->m_strURL.ToString() : std::u16string();
}

void CCorvaneExtension::SetURL(int32_t nNumber, const char16_t* pszURL)
{
    // A link is no part of the tree's shape, so the numbering stays valid.
    CMenuItem* pItem = m_ItemIndex.Find(m_MenuItems, nNumber);
    if (pItem)
        pItem->m_strURL = pszURL ? std::u16string_view(pszURL) : std::u16string_view();
}

const CMenuItem* CCorvaneExtension::GetMenuItem(int32_t nWanted, int32_t& nCounter, const CMenuItem* pParent) const
{
    const std::vector<CMenuItem>& items = pParent ? pParent->m_Children : m_MenuItems;
    for (const CMenuItem& item : items) {
        if (++nCounter == nWanted)
            return &item;
        if (const CMenuItem* pFound = GetMenuItem(nWanted, nCounter, &item))
            return pFound;
    }
    return nullptr;
}

int32_t CCorvaneExtension::GetURLCountMenu(const CMenuItem* pItem) const
{
    int32_t nCount = static_cast<int32_t>(pItem->m_Children.size());
    for (const CMenuItem& child : pItem->m_Children)
        nCount += GetURLCountMenu(&child);
    return nCount;
}
