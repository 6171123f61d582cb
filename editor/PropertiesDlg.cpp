#include "PropertiesDlg.h"

#include "AddChildItemDlg.h"
#include "DialogTemplate.h"
#include "HelpManual.h"
#include "MenuClipboard.h"
#include "MenuTreeEditing.h"
#include "NativeDialogs.h"
#include "QtItemTree.h"
#include "TreeIcons.h"
#include "WidgetStrings.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>
#include <QTreeWidget>

#include <utility>

namespace {

enum EControl {
    IDC_TREE = 345,
    IDC_ADD = 5027,
    IDC_EDIT = 5028,
    IDC_DELETE = 5029,
    IDC_COPY = 606,
    IDC_PASTE = 1182,
    IDC_MOVE_UP = 5037,
    IDC_MOVE_DOWN = 5038,
    IDC_OUTDENT = 1242,
    IDC_INDENT = 1243,
};

// The drag image's hot spot: the pointer holds the picture this far from its top-left corner.
const QPoint g_ptDragHotSpot(8, 8);

}  // namespace

CPropertiesDlg::CPropertiesDlg() : CPropertyPage(31777, u"&General")
{
    SetTemplateSize(250, 182);
}

CPropertiesDlg::~CPropertiesDlg() = default;

void CPropertiesDlg::CreateControls()
{
    CDialogTemplate dlg(*this);
    // The tree and its frame grow with the sheet; the buttons keep their size beside the tree.
    m_Anchors.Add(dlg.AddGroupBox(u"Menu Items", 7, 4, 236, 171), DLSZ_SIZE_X | DLSZ_SIZE_Y);
    m_Tree = dlg.Add<QTreeWidget>(IDC_TREE, 14, 17, 160, 151);
    m_Anchors.Add(m_Tree, DLSZ_SIZE_X | DLSZ_SIZE_Y);
    m_Anchors.Add(dlg.AddButton(IDC_ADD, u"&Add...", 181, 17, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(IDC_EDIT, u"&Edit...", 181, 34, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(IDC_DELETE, u"&Delete", 181, 51, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(IDC_COPY, u"&Copy", 181, 74, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(IDC_PASTE, u"&Paste", 181, 91, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(IDC_MOVE_UP, u"Move &Up", 181, 117, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(IDC_MOVE_DOWN, u"Move Do&wn", 181, 134, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(IDC_OUTDENT, u"<<", 181, 154, 26, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(IDC_INDENT, u">>", 210, 154, 26, 14), DLSZ_MOVE_X);
    m_Anchors.Record(dlg.MapDialogSize(GetTemplateSize().width(), GetTemplateSize().height()));

    m_Tree->setHeaderHidden(true);
    m_Tree->setColumnCount(1);
    m_Tree->setRootIsDecorated(false);
    m_Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Tree->setUniformRowHeights(true);
    m_Tree->setIconSize(QSize(16, 16));
    // Long captions and deep menus are as wide as they are: the tree scrolls sideways to them.
    m_Tree->header()->setStretchLastSection(false);
    m_Tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_Tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_Tree->viewport()->installEventFilter(this);
}

void CPropertiesDlg::resizeEvent(QResizeEvent* pEvent)
{
    CPropertyPage::resizeEvent(pEvent);
    m_Anchors.Place(size());
}

bool CPropertiesDlg::OnInitDialog()
{
    m_ImageList = {MenuTreeRootIcon(), MenuTreeItemIcon()};
    m_pItemTree = std::make_unique<CQtItemTree>(*m_Tree, m_ImageList[1]);
    InsertRoot();
    for (const CMenuItem& item : m_MenuItems)
        InsertBranch(m_hRoot, item);
    m_pItemTree->SetExpanded(m_hRoot, true);
    CPropertyPage::OnInitDialog();

    const std::pair<int, void (CPropertiesDlg::*)()> buttons[] = {
        {IDC_ADD, &CPropertiesDlg::OnAdd},   {IDC_EDIT, &CPropertiesDlg::OnEdit},
        {IDC_DELETE, &CPropertiesDlg::OnDelete}, {IDC_COPY, &CPropertiesDlg::OnCopy},
        {IDC_PASTE, &CPropertiesDlg::OnPaste},
    };
    for (const auto& [nID, pfnHandler] : buttons)
        connect(GetDlgItem<QPushButton>(nID), &QPushButton::clicked, this, pfnHandler);
    const std::pair<int, HTREEITEM (*)(CItemTree&)> moves[] = {
        {IDC_MOVE_UP, &MoveUp}, {IDC_MOVE_DOWN, &MoveDown}, {IDC_OUTDENT, &Outdent}, {IDC_INDENT, &Indent}};
    for (const auto& [nID, pfnMove] : moves)
        connect(GetDlgItem<QPushButton>(nID), &QPushButton::clicked, this, [this, pfnMove = pfnMove] { OnMove(pfnMove); });
    connect(m_Tree, &QTreeWidget::itemSelectionChanged, this, &CPropertiesDlg::UpdateButtons);
    connect(m_Tree, &QTreeWidget::itemCollapsed, this, &CPropertiesDlg::OnItemCollapsed);

    UpdateButtons();
    UpdatePasteButton();
    // The sheet opens in the tree, on its first entry, so that the keys work on the menu at once.
    m_Tree->setCurrentItem(CQtItemTree::Item(m_hRoot));
    m_Tree->setFocus(Qt::OtherFocusReason);
    return true;
}

void CPropertiesDlg::InsertRoot()
{
    auto* pRoot = new QTreeWidgetItem(m_Tree, QStringList(QStringLiteral("Menu")));
    pRoot->setIcon(0, m_ImageList[0]);
    m_hRoot = CQtItemTree::Handle(pRoot);
}

CItemTree* CPropertiesDlg::GetItemTree() const
{
    return m_pItemTree.get();
}

HTREEITEM CPropertiesDlg::InsertBranch(HTREEITEM hParent, const CMenuItem& item)
{
    return ::InsertBranch(*m_pItemTree, hParent, item);
}

HTREEITEM CPropertiesDlg::MoveBranch(HTREEITEM hSource, HTREEITEM hNewParent, CTreePosition position, bool bFront)
{
    return ::MoveBranch(*m_pItemTree, hSource, hNewParent, position, bFront);
}

void CPropertiesDlg::CollectBranch(HTREEITEM hEntry, std::vector<CMenuItem>& target) const
{
    ::CollectBranch(*m_pItemTree, hEntry, target);
}

std::u16string CPropertiesDlg::MakeUniqueName() const
{
    return ::MakeUniqueName(*m_pItemTree);
}

void CPropertiesDlg::UpdateButtons()
{
    const CMoveButtonStates states = GetMoveButtonStates(*m_pItemTree);
    GetDlgItem(IDC_MOVE_UP)->setEnabled(states.bMoveUp);
    GetDlgItem(IDC_MOVE_DOWN)->setEnabled(states.bMoveDown);
    GetDlgItem(IDC_OUTDENT)->setEnabled(states.bOutdent);
    GetDlgItem(IDC_INDENT)->setEnabled(states.bIndent);
}

void CPropertiesDlg::UpdatePasteButton()
{
    GetDlgItem(IDC_PASTE)->setEnabled(ClipboardHasMenu());
}

void CPropertiesDlg::OnAdd()
{
    CAddChildItemDlg dlg(this);
    dlg.m_strText = MakeUniqueName();
    dlg.m_pSiteStructure = m_pSiteStructure;
    dlg.m_strModulePath = m_strModulePath;
    if (dlg.DoModal() != IDOK)
        return;
    const HTREEITEM hSelection = m_pItemTree->GetSelection();
    const HTREEITEM hParent = hSelection ? hSelection : m_hRoot;
    CMenuItem added;
    added.m_strText = dlg.m_strText;
    added.m_strName = dlg.m_strText;
    added.m_strURL = dlg.m_strURL;
    added.m_strTarget = dlg.m_strTarget;
    added.m_strIcon = dlg.m_strIcon;
    m_pItemTree->InsertEntry(hParent, CTreePosition::Last(), dlg.m_strText, added);
    m_pItemTree->SetExpanded(hParent, true);
}

void CPropertiesDlg::OnEdit()
{
    const HTREEITEM hSelection = m_pItemTree->GetSelection();
    if (!hSelection || hSelection == m_hRoot)
        return;
    CMenuItem& edited = m_pItemTree->GetData(hSelection);
    CAddChildItemDlg dlg(this);
    dlg.m_bAddMode = false;
    dlg.m_pSiteStructure = m_pSiteStructure;
    dlg.m_strModulePath = m_strModulePath;
    dlg.m_strText = edited.m_strText.ToString();
    dlg.m_strURL = edited.m_strURL.ToString();
    dlg.m_strTarget = edited.m_strTarget.ToString();
    dlg.m_strIcon = edited.m_strIcon.ToString();
    if (dlg.DoModal() != IDOK)
        return;
    m_pItemTree->SetLabel(hSelection, dlg.m_strText);
    edited.m_strText = dlg.m_strText;
    edited.m_strName = dlg.m_strText;
    edited.m_strURL = dlg.m_strURL;
    edited.m_strTarget = dlg.m_strTarget;
    edited.m_strIcon = dlg.m_strIcon;
}

void CPropertiesDlg::OnDelete()
{
    DeleteSelection(*m_pItemTree);
}

void CPropertiesDlg::OnMove(HTREEITEM (*pfnMove)(CItemTree&))
{
    pfnMove(*m_pItemTree);
}

void CPropertiesDlg::OnCopy()
{
    // The same bytes as the clipboard list of CollectBranch's items, without the two copies between.
    WriteToClipboard(StoreClipboardTree(*m_pItemTree, m_hRoot));
    UpdatePasteButton();
}

void CPropertiesDlg::OnPaste()
{
    std::vector<CMenuBarItem> items;
    try {
        if (!ReadFromClipboard(items))
            return;
    } catch (const CArchiveException& error) {
        // The tree and the items are only changed once the whole menu has been read.
        AfxMessageBox(ClipboardReadFailureMessage(error), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_Tree->clear();
    m_MenuItems.clear();
    InsertRoot();
    m_MenuItems.reserve(items.size());
    for (const CMenuBarItem& item : items) {
        m_MenuItems.push_back(item.ToMenuItem());
        InsertBranch(m_hRoot, m_MenuItems.back());
    }
    m_pItemTree->SetExpanded(m_hRoot, true);
}

void CPropertiesDlg::OnItemCollapsed(QTreeWidgetItem* pItem)
{
    // "Menu" stands for the whole menu and stays open.
    if (CQtItemTree::Handle(pItem) == m_hRoot)
        pItem->setExpanded(true);
}

void CPropertiesDlg::OnOK()
{
    // Unless the sheet may stay open after OK (a host that could not keep the edit), it closes: the
    // entries' strings then move into the items instead of being copied.
    m_MenuItems.clear();
    if (m_bTreeOutlivesOK)
        ::CollectBranch(*m_pItemTree, m_hRoot, m_MenuItems);
    else
        TakeBranch(*m_pItemTree, m_hRoot, m_MenuItems);
    CPropertyPage::OnOK();
}

void CPropertiesDlg::OnHelp()
{
    OpenHelpManual(m_strModulePath);
}

bool CPropertiesDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (!m_Tree || pWatched != m_Tree->viewport())
        return CPropertyPage::eventFilter(pWatched, pEvent);
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress: {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() == Qt::LeftButton) {
            m_ptPress = pMouse->position().toPoint();
            m_pPressed = m_Tree->itemAt(m_ptPress);
        }
        return false;
    }
    case QEvent::MouseMove: {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (m_bDragging) {
            OnDragMove(pMouse->globalPosition().toPoint());
            return true;
        }
        if (m_pPressed && (pMouse->buttons() & Qt::LeftButton)
            && (pMouse->position().toPoint() - m_ptPress).manhattanLength() >= QApplication::startDragDistance()) {
            OnBeginDrag(std::exchange(m_pPressed, nullptr), pMouse->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() != Qt::LeftButton)
            return false;
        m_pPressed = nullptr;
        if (!m_bDragging)
            return false;
        OnDrop(pMouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::ToolTip:
        return ShowCutCaption(static_cast<QHelpEvent*>(pEvent));
    case QEvent::MouseButtonDblClick:
        // Edit first, then the tree's own double click (which opens or closes the entry).
        OnEdit();
        return false;
    default:
        return false;
    }
}

bool CPropertiesDlg::ShowCutCaption(const QHelpEvent* pHelp)
{
    // A caption that the window cuts off shows whole beside the pointer.
    QTreeWidgetItem* pItem = m_Tree->itemAt(pHelp->pos());
    QRect rcItem;
    if (pItem != nullptr) {
        rcItem = m_Tree->visualItemRect(pItem);
        rcItem.setWidth(m_Tree->sizeHintForIndex(m_Tree->indexFromItem(pItem)).width());
    }
    if (pItem == nullptr || m_Tree->viewport()->rect().contains(rcItem)) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(pHelp->globalPos(), pItem->text(0), m_Tree->viewport(), rcItem);
    return true;
}

void CPropertiesDlg::OnBeginDrag(QTreeWidgetItem* pItem, const QPoint& ptGlobal)
{
    m_pDragImage.reset();
    const HTREEITEM hEntry = CQtItemTree::Handle(pItem);
    if (!CanDrag(*m_pItemTree, hEntry))
        return;
    m_pDragImage = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                                                         | Qt::WindowDoesNotAcceptFocus);
    m_pDragImage->setAttribute(Qt::WA_ShowWithoutActivating);
    m_pDragImage->setPixmap(m_Tree->viewport()->grab(m_Tree->visualItemRect(pItem)));
    m_pDragImage->move(ptGlobal - g_ptDragHotSpot);
    m_pDragImage->show();
    m_bDragging = true;
    m_hDragItem = hEntry;
    m_hDropTarget = nullptr;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
}

bool CPropertiesDlg::IsOverTree(const QPoint& ptGlobal) const
{
    QWidget* pViewport = m_Tree->viewport();
    return pViewport->rect().contains(pViewport->mapFromGlobal(ptGlobal));
}

void CPropertiesDlg::OnDragMove(const QPoint& ptGlobal)
{
    m_pDragImage->move(ptGlobal - g_ptDragHotSpot);
    if (!IsOverTree(ptGlobal)) {
        SetDropHighlight(nullptr);
        m_hDropTarget = nullptr;
        QApplication::changeOverrideCursor(Qt::ForbiddenCursor);
        return;
    }
    // Whether the drop is allowed is decided only at the drop: any entry shows the arrow.
    m_hDropTarget = CQtItemTree::Handle(m_Tree->itemAt(m_Tree->viewport()->mapFromGlobal(ptGlobal)));
    SetDropHighlight(m_hDropTarget);
    QApplication::changeOverrideCursor(Qt::ArrowCursor);
}

void CPropertiesDlg::OnDrop(const QPoint& ptGlobal)
{
    m_bDragging = false;
    m_pDragImage->hide();
    QApplication::restoreOverrideCursor();
    SetDropHighlight(nullptr);
    if (m_hDropTarget == m_hDragItem)
        return;
    DropBranch(*m_pItemTree, m_hDragItem, m_hDropTarget, IsOverTree(ptGlobal));
}

void CPropertiesDlg::SetDropHighlight(HTREEITEM hEntry)
{
    if (hEntry == m_hDropHighlight)
        return;
    if (QTreeWidgetItem* pOld = CQtItemTree::Item(m_hDropHighlight)) {
        pOld->setData(0, Qt::BackgroundRole, QVariant());
        pOld->setData(0, Qt::ForegroundRole, QVariant());
    }
    m_hDropHighlight = hEntry;
    if (QTreeWidgetItem* pNew = CQtItemTree::Item(hEntry)) {
        pNew->setBackground(0, palette().highlight());
        pNew->setForeground(0, palette().highlightedText());
    }
}
