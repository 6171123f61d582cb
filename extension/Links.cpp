#include "CorvaneExtension.h"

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
    CMenuItem* pItem = m_ItemIndex.Find(m_MenuItems, nNumber);
    if (pItem)
        pItem->m_strURL = pszURL ? std::u16string_view(pszURL) : std::u16string_view();
}

CMenuItem* CCorvaneExtension::GetMenuItem(int32_t nWanted, int32_t& nCounter, CMenuItem* pParent)
{
    std::vector<CMenuItem>& items = pParent ? pParent->m_Children : m_MenuItems;
    for (CMenuItem& item : items) {
        if (++nCounter == nWanted)
            return &item;
        if (CMenuItem* pFound = GetMenuItem(nWanted, nCounter, &item))
            return pFound;
    }
    return nullptr;
}

int32_t CCorvaneExtension::GetURLCountMenu(CMenuItem* pItem)
{
    int32_t nCount = static_cast<int32_t>(pItem->m_Children.size());
    for (CMenuItem& child : pItem->m_Children)
        nCount += GetURLCountMenu(&child);
    return nCount;
}
