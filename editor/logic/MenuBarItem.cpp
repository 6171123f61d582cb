#include "MenuBarItem.h"

#include <string>

namespace {
// The shortest record: five 8-bit empty strings of one byte each and a zero child count.
constexpr uint64_t kMinRecordBytes = 5 * 1 + 2;
}

CMenuBarItem::CMenuBarItem(const CMenuItem& item)
    : m_strText(item.m_strText), m_strURL(item.m_strURL), m_strTarget(item.m_strTarget), m_strIcon(item.m_strIcon),
      m_strName(item.m_strName)
{
    m_Children.reserve(item.m_Children.size());
    for (const CMenuItem& child : item.m_Children)
        m_Children.emplace_back(child);
}

CMenuItem CMenuBarItem::ToMenuItem() const
{
    CMenuItem item;
    item.m_strText = m_strText;
    item.m_strURL = m_strURL;
    item.m_strTarget = m_strTarget;
    item.m_strIcon = m_strIcon;
    item.m_strName = m_strName;
    item.m_Children.reserve(m_Children.size());
    for (const CMenuBarItem& child : m_Children)
        item.m_Children.push_back(child.ToMenuItem());
    return item;
}

void CMenuBarItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar, 0);
}

void CMenuBarItem::Store(CArchive& ar) const
{
    ar.WriteStrings({m_strText, m_strURL, m_strTarget, m_strIcon, m_strName});
    StoreList(ar, m_Children);
}

void CMenuBarItem::StoreList(CArchive& ar, const std::vector<CMenuBarItem>& items)
{
    ar.WriteCount(items.size());
    for (const CMenuBarItem& item : items)
        item.Store(ar);
}

void CMenuBarItem::Load(CArchive& ar, int nDepth)
{
    m_strText = ar.ReadCompactString();
    m_strURL = ar.ReadCompactString();
    m_strTarget = ar.ReadCompactString();
    m_strIcon = ar.ReadCompactString();
    m_strName = ar.ReadCompactString();
    LoadList(ar, m_Children, nDepth + 1);
}

void CMenuBarItem::LoadList(CArchive& ar, std::vector<CMenuBarItem>& items, int nDepth)
{
    const uint64_t nCountOffset = ar.GetPosition();
    // A count the remaining bytes cannot hold is refused before anything is allocated for it.
    const uint64_t nCount = ar.ReadCount(kMinRecordBytes);
    if (nCount > 0 && nDepth >= g_nMaxMenuDepth)
        throw CArchiveException(CArchiveException::badCount, nCountOffset,
                                "menu items nest deeper than " + std::to_string(g_nMaxMenuDepth) + " levels");
    // Nothing is reserved for the claimed count: each level of a nested record could claim most of
    // the rest of the bytes, and reserving for all of them at once would multiply the memory by the
    // depth. Memory follows the records actually read.
    if (items.size() > nCount)
        items.resize(static_cast<size_t>(nCount));
    for (size_t i = 0; i < nCount; ++i) {
        if (i == items.size())
            items.emplace_back();
        items[i].Load(ar, nDepth);
    }
}

std::vector<uint8_t> StoreClipboardItems(const std::vector<CMenuBarItem>& items)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    CMenuBarItem::StoreList(ar, items);
    ar.Flush();
    return bytes;
}

void LoadClipboardItems(std::span<const uint8_t> bytes, std::vector<CMenuBarItem>& items)
{
    CArchive ar(bytes);
    try {
        CMenuBarItem::LoadList(ar, items, 0);
    } catch (...) {
        items.clear();
        throw;
    }
}

std::vector<CMenuBarItem> ToClipboardItems(const std::vector<CMenuItem>& items)
{
    std::vector<CMenuBarItem> clipboardItems;
    clipboardItems.reserve(items.size());
    for (const CMenuItem& item : items)
        clipboardItems.emplace_back(item);
    return clipboardItems;
}

std::vector<CMenuItem> ToMenuItems(const std::vector<CMenuBarItem>& items)
{
    std::vector<CMenuItem> menuItems;
    menuItems.reserve(items.size());
    for (const CMenuBarItem& item : items)
        menuItems.push_back(item.ToMenuItem());
    return menuItems;
}
