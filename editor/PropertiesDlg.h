#pragma once
// The menu items page ("General", template 31777) of the properties sheet: the menu as a tree that
// is the working model while the page is open; add, edit, delete, move, indent, outdent and drag
// items; copy the whole menu to the clipboard and replace it from there; Help opens the manual.
//
// What the sheet does with it:
//
//     CPropertiesDlg page;
//     page.m_dwFlags |= PSP_HASHELP;
//     page.m_MenuItems = work.m_MenuItems;            // the working copy of the top-level items
//     page.m_pSiteStructure = work.m_pSiteStructure;  // for the item dialog and its page picker
//     page.m_strModulePath = work.m_strModulePath;    // the manual lies next to the module
//     page.m_pHistory = &history;                     // undo and redo, shared with the other pages
//     sheet.AddPage(&page);
//     if (sheet.DoModal() == IDOK)
//         work.m_MenuItems = page.m_MenuItems;        // rebuilt from the tree by the page's OnOK
//
// Until OK the page changes nothing but its tree (Paste also replaces m_MenuItems); after Cancel
// m_MenuItems is whatever the sheet handed in or Paste left, and the sheet must not read it.
//
// Every edit is recorded in m_pHistory (the sheet's, shared with its other pages; a page shown
// alone keeps one of its own), so that Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y undo and redo it. Leaving
// with changes asks whether to discard them. The tree takes the keys of its commands: Enter and F2
// edit, Insert adds, Delete deletes, Ctrl+arrows move, Ctrl+C and Ctrl+V copy and paste the menu,
// Shift+F10 and the menu key open the context menu of the same commands.

#include "controls/ControlAnchors.h"
#include "editor/logic/EditHistory.h"
#include "editor/logic/ItemTree.h"
#include "editor/logic/MenuTreeEditing.h"
#include "model/MenuItem.h"
#include "platform/qtwidgets/PropertyPage.h"
#include "site/SiteStructure.h"

#include <QIcon>
#include <QPoint>
#include <QTimer>

#include <array>

#include <memory>
#include <string>
#include <vector>

class CQtItemTree;
class QHelpEvent;
class QKeyEvent;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class CPropertiesDlg : public CPropertyPage {
    Q_OBJECT
public:
    CPropertiesDlg();
    ~CPropertiesDlg() override;

    CXmlDocument* m_pSiteStructure = nullptr;  // not owned; handed on to the item dialog
    std::vector<CMenuItem> m_MenuItems;        // the working copy of the top-level items
    std::u16string m_strModulePath;            // the module's own file, for Help
    bool m_bTreeOutlivesOK = false;            // OK may leave the sheet open: it copies, not moves
    CEditHistory* m_pHistory = nullptr;        // not owned; set before the page is first shown

    // The page's operations over its tree (see MenuTreeEditing.h).
    HTREEITEM InsertBranch(HTREEITEM hParent, const CMenuItem& item);
    HTREEITEM MoveBranch(HTREEITEM hSource, HTREEITEM hNewParent, CTreePosition position, bool bFront);
    void CollectBranch(HTREEITEM hEntry, std::vector<CMenuItem>& target) const;
    std::u16string MakeUniqueName() const;
    void UpdateButtons();
    void UpdatePasteButton();

    // The tree as CItemTree, for callers that inspect or select entries; null before the page was
    // first shown.
    CItemTree* GetItemTree() const;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelp() override;
    bool OnQueryCancel() override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void InsertRoot();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnCopy();
    void OnPaste();
    void OnMove(HTREEITEM (*pfnMove)(CItemTree&));
    void OnUndo();
    void OnRedo();
    void OnItemCollapsed(QTreeWidgetItem* pItem);
    bool ShowCutCaption(const QHelpEvent* pHelp);
    void Record(std::unique_ptr<CUndoStep> pStep);
    void ShowSelection();
    CEditHistory& History();

    bool OnTreeKey(const QKeyEvent& key);
    void ShowContextMenu(const QPoint& ptInTree);
    QPoint KeyboardMenuPoint() const;

    void OnBeginDrag(QTreeWidgetItem* pItem, const QPoint& ptGlobal);
    void OnDragMove(const QPoint& ptGlobal);
    void OnDrop(const QPoint& ptGlobal);
    void EndDrag();
    void OnDragScroll();
    bool IsOverTree(const QPoint& ptGlobal) const;
    void SetDropHighlight(HTREEITEM hEntry);
    void ShowDropLine(QTreeWidgetItem* pTarget, EDropPlace place);

    QTreeWidget* m_Tree = nullptr;
    CControlAnchors m_Anchors;
    std::unique_ptr<CQtItemTree> m_pItemTree;
    std::array<QIcon, 2> m_ImageList;      // 0: the root "Menu" (icon 235), 1: every item (icon 236)
    std::unique_ptr<QLabel> m_pDragImage;  // the picture of the dragged entry that follows the pointer
    bool m_bDragging = false;
    HTREEITEM m_hDragItem = nullptr;
    HTREEITEM m_hDropTarget = nullptr;
    HTREEITEM m_hRoot = nullptr;
    HTREEITEM m_hDropHighlight = nullptr;  // the entry drawn as the drop target
    EDropPlace m_DropPlace = EDropPlace::onto;
    std::unique_ptr<QWidget> m_pDropLine;   // the line between two entries where a drop would insert
    QTimer m_DragScroll;                    // scrolls the tree while the pointer is near its edge
    QPoint m_ptDrag;                        // the pointer's last place during a drag, on the screen
    CEditHistory m_OwnHistory;              // when the sheet hands in none
    QPoint m_ptPress;                       // where the left button went down on the tree
    QTreeWidgetItem* m_pPressed = nullptr;  // the entry it went down on
};
