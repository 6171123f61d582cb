#include "editor/QtItemTree.h"

#include "platform/qtwidgets/WidgetStrings.h"

#include <QTreeWidget>

CQtItemTree::CQtItemTree(QTreeWidget& tree, QIcon itemIcon) : m_Tree(tree), m_ItemIcon(std::move(itemIcon)) {}

HTREEITEM CQtItemTree::GetRoot() const
{
    return Handle(m_Tree.topLevelItem(0));
}

HTREEITEM CQtItemTree::GetParent(HTREEITEM hEntry) const
{
    return Handle(Item(hEntry)->parent());
}

HTREEITEM CQtItemTree::GetFirstChild(HTREEITEM hEntry) const
{
    return Handle(Item(hEntry)->child(0));
}

HTREEITEM CQtItemTree::Sibling(HTREEITEM hEntry, int nStep) const
{
    QTreeWidgetItem* pItem = Item(hEntry);
    QTreeWidgetItem* pParent = pItem->parent();
    if (!pParent)
        return nullptr;
    return Handle(pParent->child(pParent->indexOfChild(pItem) + nStep));
}

HTREEITEM CQtItemTree::GetNextSibling(HTREEITEM hEntry) const
{
    return Sibling(hEntry, 1);
}

HTREEITEM CQtItemTree::GetPrevSibling(HTREEITEM hEntry) const
{
    return Sibling(hEntry, -1);
}

int CQtItemTree::GetChildCount(HTREEITEM hEntry) const
{
    return Item(hEntry)->childCount();
}

HTREEITEM CQtItemTree::GetChild(HTREEITEM hEntry, int nIndex) const
{
    return Handle(Item(hEntry)->child(nIndex));
}

int CQtItemTree::GetIndex(HTREEITEM hEntry) const
{
    QTreeWidgetItem* pItem = Item(hEntry);
    QTreeWidgetItem* pParent = pItem->parent();
    return pParent ? pParent->indexOfChild(pItem) : 0;
}

HTREEITEM CQtItemTree::InsertEntry(HTREEITEM hParent, CTreePosition position, std::u16string_view strLabel,
                                   const CMenuItem& data)
{
    QTreeWidgetItem* pParent = Item(hParent);
    auto* pEntry = new CMenuTreeEntry;
    pEntry->setText(0, ToQString(strLabel));
    pEntry->setIcon(0, m_ItemIcon);
    pEntry->m_Data.m_strText = data.m_strText;
    pEntry->m_Data.m_strURL = data.m_strURL;
    pEntry->m_Data.m_strTarget = data.m_strTarget;
    pEntry->m_Data.m_strIcon = data.m_strIcon;
    pEntry->m_Data.m_strName = data.m_strName;
    const int nIndex = position.kind == CTreePosition::first   ? 0
                       : position.kind == CTreePosition::after ? pParent->indexOfChild(Item(position.hAfter)) + 1
                                                               : pParent->childCount();
    pParent->insertChild(nIndex, pEntry);
    return Handle(pEntry);
}

void CQtItemTree::DeleteEntry(HTREEITEM hEntry)
{
    delete Item(hEntry);
}

std::u16string CQtItemTree::GetLabel(HTREEITEM hEntry) const
{
    return ToWide(Item(hEntry)->text(0));
}

void CQtItemTree::SetLabel(HTREEITEM hEntry, std::u16string_view strLabel)
{
    Item(hEntry)->setText(0, ToQString(strLabel));
}

CMenuItem& CQtItemTree::GetData(HTREEITEM hEntry) const
{
    return static_cast<CMenuTreeEntry*>(Item(hEntry))->m_Data;
}

namespace {

void PrefetchLine(const void* pMemory)
{
#if defined(__GNUC__)
    __builtin_prefetch(pMemory);
#else
    (void)pMemory;  // a hint only: compilers without it simply wait for the memory
#endif
}

}  // namespace

// Fast path for bench/EditorBench.cpp ok_over_walk and copy_over_store, with the walk that asks for it.
void CQtItemTree::PrefetchData(HTREEITEM hEntry) const
{
    // The whole entry: a walk reads its child list as well as its data, which lie a line apart.
    const auto* pEntry = reinterpret_cast<const char*>(static_cast<const CMenuTreeEntry*>(Item(hEntry)));
    constexpr size_t nLine = 64;
    for (size_t nOffset = 0; nOffset < sizeof(CMenuTreeEntry); nOffset += nLine)
        PrefetchLine(pEntry + nOffset);
}

void CQtItemTree::PrefetchTexts(HTREEITEM hEntry) const
{
    // Caption and link are the texts most items have; the others are mostly empty.
    const CMenuItem& data = GetData(hEntry);
    PrefetchLine(data.m_strText.View().data());
    PrefetchLine(data.m_strURL.View().data());
}

bool CQtItemTree::IsExpanded(HTREEITEM hEntry) const
{
    const QTreeWidgetItem* pItem = Item(hEntry);
    if (pItem->childCount() > 0)
        return pItem->isExpanded();
    return pItem->type() == QTreeWidgetItem::UserType && static_cast<const CMenuTreeEntry*>(pItem)->m_bLeafExpanded;
}

void CQtItemTree::SetExpanded(HTREEITEM hEntry, bool bExpanded)
{
    QTreeWidgetItem* pItem = Item(hEntry);
    if (pItem->type() == QTreeWidgetItem::UserType)
        static_cast<CMenuTreeEntry*>(pItem)->m_bLeafExpanded = bExpanded;
    // The view keeps one persistent index per open entry and updates every one of them on each
    // insertion or removal of a row; an entry without children cannot show open, so it keeps none.
    if (bExpanded && pItem->childCount() == 0)
        return;
    pItem->setExpanded(bExpanded);
}

HTREEITEM CQtItemTree::GetSelection() const
{
    const QList<QTreeWidgetItem*> selected = m_Tree.selectedItems();
    return selected.isEmpty() ? nullptr : Handle(selected.front());
}

void CQtItemTree::Select(HTREEITEM hEntry)
{
    QTreeWidgetItem* pItem = Item(hEntry);
    if (!pItem) {
        m_Tree.clearSelection();
        return;
    }
    for (QTreeWidgetItem* pParent = pItem->parent(); pParent; pParent = pParent->parent())
        pParent->setExpanded(true);
    // A shown tree scrolls its current entry into view by itself.
    m_Tree.setCurrentItem(pItem);
}
