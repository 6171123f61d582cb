/*
 * Converts menu trees to their clipboard form and back, and that form to and from bytes. Going
 * out, ToClipboardItems feeds StoreClipboardItems; coming in, LoadClipboardItems feeds
 * ToMenuItems. Both conversions copy, so the source list stays unchanged.
 */
#include "editor/logic/MenuBarItem.h"

#include "model/BlockReader.h"
#include "model/BlockWriter.h"

CMenuBarItem::CMenuBarItem(const CMenuItem& item)
    : m_strText(item.m_strText),
      m_strURL(item.m_strURL),
      m_strTarget(item.m_strTarget),
      m_strIcon(item.m_strIcon),
      m_strName(item.m_strName)
{
    m_Children.reserve(item.m_Children.size());
    // Each emplace_back runs this constructor on a child, so the recursion ends at items without
    // children.
    for (const CMenuItem& child : item.m_Children)
        m_Children.emplace_back(child);
}

CMenuItem CMenuBarItem::ToMenuItem() const
{
    // The expanded flag is not assigned below, so it keeps the default a new CMenuItem has.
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
    if (ar.IsStoring()) {
        WriteRecordFields<ERecordKind::clipboard>(ar, *this);
        WriteItemTree<ERecordKind::clipboard>(ar, m_Children);
    } else {
        // Must mirror the storing branch: own fields first, then the children.
        ReadRecordFields<ERecordKind::clipboard>(ar, *this);
        ReadItemTree<ERecordKind::clipboard>(ar, m_Children, 1);
    }
}

std::vector<uint8_t> StoreClipboardItems(const std::vector<CMenuBarItem>& items)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    WriteItemTree<ERecordKind::clipboard>(ar, items);
    // Flushed before the return, so that bytes holds everything written through the archive.
    ar.Flush();
    return bytes;
}

void LoadClipboardItems(std::span<const uint8_t> bytes, std::vector<CMenuBarItem>& items)
{
    CArchive ar(bytes);
    try {
        ReadItemTree<ERecordKind::clipboard>(ar, items);
    } catch (...) {
        // A failure midway may leave some records already read; the caller gets none of them, only
        // the exception.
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
