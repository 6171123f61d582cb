#pragma once
// The menu items page's tree control as CItemTree: a QTreeWidget whose top-level entry is the root
// "Menu" and whose other entries each own their item's data.

#include "editor/logic/ItemTree.h"

#include <QIcon>
#include <QTreeWidgetItem>

class QTreeWidget;

// An item entry: the label is the tree's, the data (five strings, no children) the entry's own,
// freed with the entry.
class CMenuTreeEntry : public QTreeWidgetItem {
public:
    CMenuTreeEntry() : QTreeWidgetItem(UserType) {}
    CMenuItem m_Data;
    // The expanded state an entry without children was given: the view cannot show it open, but
    // OK must give back what it was handed.
    bool m_bLeafExpanded = false;
};

class CQtItemTree : public CItemTree {
public:
    // Items show itemIcon; the root is the tree's first top-level entry, inserted by the page.
    CQtItemTree(QTreeWidget& tree, QIcon itemIcon);

    static HTREEITEM Handle(QTreeWidgetItem* pItem) { return reinterpret_cast<HTREEITEM>(pItem); }
    static QTreeWidgetItem* Item(HTREEITEM hEntry) { return reinterpret_cast<QTreeWidgetItem*>(hEntry); }

    HTREEITEM GetRoot() const override;
    HTREEITEM GetParent(HTREEITEM hEntry) const override;
    HTREEITEM GetFirstChild(HTREEITEM hEntry) const override;
    HTREEITEM GetNextSibling(HTREEITEM hEntry) const override;
    HTREEITEM GetPrevSibling(HTREEITEM hEntry) const override;
    int GetChildCount(HTREEITEM hEntry) const override;
    HTREEITEM GetChild(HTREEITEM hEntry, int nIndex) const override;
    int GetIndex(HTREEITEM hEntry) const override;

    HTREEITEM InsertEntry(HTREEITEM hParent, CTreePosition position, std::u16string_view strLabel,
                          const CMenuItem& data) override;
    void DeleteEntry(HTREEITEM hEntry) override;

    std::u16string GetLabel(HTREEITEM hEntry) const override;
    void SetLabel(HTREEITEM hEntry, std::u16string_view strLabel) override;
    CMenuItem& GetData(HTREEITEM hEntry) const override;
    void PrefetchData(HTREEITEM hEntry) const override;
    void PrefetchTexts(HTREEITEM hEntry) const override;

    bool IsExpanded(HTREEITEM hEntry) const override;
    void SetExpanded(HTREEITEM hEntry, bool bExpanded) override;

    HTREEITEM GetSelection() const override;
    void Select(HTREEITEM hEntry) override;

private:
    HTREEITEM Sibling(HTREEITEM hEntry, int nStep) const;

    QTreeWidget& m_Tree;
    QIcon m_ItemIcon;
};
