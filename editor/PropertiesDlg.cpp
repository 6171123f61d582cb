/*
 * Runs the sheet page on which the menu is edited as a tree: it fills the tree from m_MenuItems,
 * changes it by buttons, keys, context menu and dragging, and reads it back into m_MenuItems on
 * OK. The rules of moving, inserting and pasting are free functions that work on the CItemTree
 * behind m_pItemTree; this class supplies the widgets and the events. Edits follow one pattern:
 * the earlier state is captured, the tree is changed, and the finished undo step goes to Record. A
 * drag runs from eventFilter through OnBeginDrag, OnDragMove and OnDrop, with EndDrag undoing its
 * temporary state.
 */
#include "editor/PropertiesDlg.h"

#include "editor/AddChildItemDlg.h"
#include "editor/DiscardQuestion.h"
#include "editor/HelpManual.h"
#include "editor/MenuClipboard.h"
#include "editor/QtItemTree.h"
#include "editor/TreeIcons.h"
#include "boundary/DialogControls.h"
#include "editor/logic/MenuTreeEditing.h"
#include "editor/logic/MenuTreeSteps.h"
#include "platform/qtwidgets/DialogTemplate.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>
#include <QScrollBar>
#include <QShortcut>
#include <QTreeWidget>

#include <utility>

namespace {

// The drag image follows the pointer this far to its right and a row lower, so that it never hides
// the row that a drop would go to.
constexpr int g_nDragImageRight = 16;
constexpr int g_nDragImageBelow = 4;
// A drag scrolls the tree one row each tick while the pointer is this near its top or bottom edge.
constexpr int g_nDragScrollMargin = 16;
// At 60 ms a tick, a held pointer scrolls about 16 rows a second.
constexpr int g_nDragScrollMs = 60;
constexpr int g_nDropLineHeight = 2;

}  // namespace

CPropertiesDlg::CPropertiesDlg() : CPropertyPage(31777, u"&General")
{
    // In template units. The frame in CreateControls ends at 7 + 236 = 243 and 4 + 171 = 175,
    // which leaves 7 units to the right and bottom edges.
    SetTemplateSize(250, 182);
}

CPropertiesDlg::~CPropertiesDlg() = default;

void CPropertiesDlg::CreateControls()
{
    CDialogTemplate dlg(*this);
    // The tree and its frame grow with the sheet; the buttons keep their size beside the tree.
    m_Anchors.Add(dlg.AddGroupBox(u"Menu Items", 7, 4, 236, 171), DLSZ_SIZE_X | DLSZ_SIZE_Y);
    m_Tree = dlg.Add<QTreeWidget>(GeneralPage::Tree, 14, 17, 160, 151);
    m_Anchors.Add(m_Tree, DLSZ_SIZE_X | DLSZ_SIZE_Y);
    m_Anchors.Add(dlg.AddButton(GeneralPage::Add, u"&Add...", 181, 17, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(GeneralPage::Edit, u"&Edit...", 181, 34, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(GeneralPage::Delete, u"&Delete", 181, 51, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(GeneralPage::Copy, u"&Copy", 181, 74, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(GeneralPage::Paste, u"&Paste", 181, 91, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(GeneralPage::MoveUp, u"Move &Up", 181, 117, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(GeneralPage::MoveDown, u"Move Do&wn", 181, 134, 55, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(GeneralPage::Outdent, u"<<", 181, 154, 26, 14), DLSZ_MOVE_X);
    m_Anchors.Add(dlg.AddButton(GeneralPage::Indent, u">>", 210, 154, 26, 14), DLSZ_MOVE_X);
    // The template's size in pixels goes with the positions just added; resizeEvent later passes
    // the page's real size to Place.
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
    m_Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Two filters are needed: key presses go to the tree itself, while mouse and tooltip events go
    // to its viewport.
    m_Tree->installEventFilter(this);
    m_Tree->viewport()->installEventFilter(this);
}

void CPropertiesDlg::resizeEvent(QResizeEvent* pEvent)
{
    CPropertyPage::resizeEvent(pEvent);
    m_Anchors.Place(size());
}

bool CPropertiesDlg::OnInitDialog()
{
    // Image 0 belongs to the root and image 1 to the items. The item tree must exist before the
    // branches are inserted, and the signals are connected only after the filling, so that it does
    // not set off the handlers.
    m_ImageList = {MenuTreeRootIcon(), MenuTreeItemIcon()};
    m_pItemTree = std::make_unique<CQtItemTree>(*m_Tree, m_ImageList[1]);
    InsertRoot();
    for (const CMenuItem& item : m_MenuItems)
        InsertBranch(m_hRoot, item);
    m_pItemTree->SetExpanded(m_hRoot, true);
    CPropertyPage::OnInitDialog();

    const std::pair<int, void (CPropertiesDlg::*)()> buttons[] = {
        {GeneralPage::Add, &CPropertiesDlg::OnAdd},       {GeneralPage::Edit, &CPropertiesDlg::OnEdit},
        {GeneralPage::Delete, &CPropertiesDlg::OnDelete}, {GeneralPage::Copy, &CPropertiesDlg::OnCopy},
        {GeneralPage::Paste, &CPropertiesDlg::OnPaste},
    };
    for (const auto& [nID, pfnHandler] : buttons)
        connect(GetDlgItem<QPushButton>(nID), &QPushButton::clicked, this, pfnHandler);
    const std::pair<int, HTREEITEM (*)(CItemTree&)> moves[] = {{GeneralPage::MoveUp, &MoveUp},
                                                               {GeneralPage::MoveDown, &MoveDown},
                                                               {GeneralPage::Outdent, &Outdent},
                                                               {GeneralPage::Indent, &Indent}};
    for (const auto& [nID, pfnMove] : moves)
        connect(GetDlgItem<QPushButton>(nID), &QPushButton::clicked, this,
                [this, pfnMove = pfnMove] { OnMove(pfnMove); });
    connect(m_Tree, &QTreeWidget::itemSelectionChanged, this, &CPropertiesDlg::UpdateButtons);
    connect(m_Tree, &QTreeWidget::itemCollapsed, this, &CPropertiesDlg::OnItemCollapsed);
    connect(m_Tree, &QWidget::customContextMenuRequested, this, &CPropertiesDlg::ShowContextMenu);
    m_DragScroll.setInterval(g_nDragScrollMs);
    connect(&m_DragScroll, &QTimer::timeout, this, &CPropertiesDlg::OnDragScroll);

    // Anywhere in the sheet, whichever page is shown, except in a text field, which undoes its own
    // typing first. The sheet's history is one: these keys walk it from every page.
    const std::pair<QKeySequence, void (CPropertiesDlg::*)()> history[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), &CPropertiesDlg::OnUndo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &CPropertiesDlg::OnRedo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), &CPropertiesDlg::OnRedo},
    };
    // window() is the sheet only once the page sits inside it, so this has to run after the page
    // has been placed there.
    for (const auto& [keys, pfnHandler] : history)
        connect(new QShortcut(keys, window()), &QShortcut::activated, this, pfnHandler);

    UpdateButtons();
    UpdatePasteButton();
    // The sheet opens in the tree, its cursor on the first entry (nothing selected yet), so that
    // the keys work on the menu at once.
    m_Tree->selectionModel()->setCurrentIndex(m_Tree->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    m_Tree->setFocus(Qt::OtherFocusReason);
    return true;
}

void CPropertiesDlg::InsertRoot()
{
    // The root is made directly on the widget because m_pItemTree was given the picture of
    // ordinary items. The tree widget owns it.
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
    // The leading :: reaches the free function; without it the name would find this member. The
    // same holds for the forwarding methods below.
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

// Takes the states from the same function as the context menu, so both offer the same commands.
// Add and Copy are not touched, since they need no selection.
void CPropertiesDlg::UpdateButtons()
{
    const CMoveButtonStates states = GetMoveButtonStates(*m_pItemTree);
    GetDlgItem(GeneralPage::Edit)->setEnabled(states.bEdit);
    GetDlgItem(GeneralPage::Delete)->setEnabled(states.bDelete);
    GetDlgItem(GeneralPage::MoveUp)->setEnabled(states.bMoveUp);
    GetDlgItem(GeneralPage::MoveDown)->setEnabled(states.bMoveDown);
    GetDlgItem(GeneralPage::Outdent)->setEnabled(states.bOutdent);
    GetDlgItem(GeneralPage::Indent)->setEnabled(states.bIndent);
}

// Paste depends on the clipboard and not on the selection, so it is kept apart from UpdateButtons.
// OnPaste checks the clipboard again for itself.
void CPropertiesDlg::UpdatePasteButton()
{
    GetDlgItem(GeneralPage::Paste)->setEnabled(ClipboardHasMenu());
}

// A history set from outside goes before the page's own, so that the page can share one with the
// rest of the sheet and still records when none was set.
CEditHistory& CPropertiesDlg::History()
{
    return m_pHistory ? *m_pHistory : m_OwnHistory;
}

// Takes over a step whose change has already been made in the tree: callers edit and select first,
// then record, because ShowSelection shows the state that results.
void CPropertiesDlg::Record(std::unique_ptr<CUndoStep> pStep)
{
    History().Record(std::move(pStep));
    ShowSelection();
}

void CPropertiesDlg::ShowSelection()
{
    if (QTreeWidgetItem* pItem = CQtItemTree::Item(m_pItemTree->GetSelection()))
        m_Tree->scrollToItem(pItem);
    // Refreshed here as well as by the selection signal: a move up can leave the same entry
    // selected, yet now at the top, where other moves are possible.
    UpdateButtons();
}

// Adds the new item as the last child of the selected entry, or of the root when nothing is
// selected. Nothing in the tree changes until the dialog is confirmed.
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
    // Read before the parent is opened below, since the undo step needs to know how it was.
    const bool bParentWasOpen = m_pItemTree->IsExpanded(hParent);
    const HTREEITEM hAdded = m_pItemTree->InsertEntry(hParent, CTreePosition::Last(), dlg.m_strText, added);
    m_pItemTree->SetExpanded(hParent, true);
    m_pItemTree->Select(hAdded);
    Record(MakeInsertStep(*m_pItemTree, hAdded, bParentWasOpen));
}

// Edits the selected item through the dialog; the root is not an item and is passed over. Five
// strings are written back, and whatever else the item holds stays as it was.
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
    // The copy has to be taken before the assignments below: edited refers to the entry's own
    // data, so afterwards the old values would be gone.
    CMenuItem before(edited);
    // The label shown in the tree is set separately from the item's data, so both must be changed
    // together.
    m_pItemTree->SetLabel(hSelection, dlg.m_strText);
    edited.m_strText = dlg.m_strText;
    edited.m_strName = dlg.m_strText;
    edited.m_strURL = dlg.m_strURL;
    edited.m_strTarget = dlg.m_strTarget;
    edited.m_strIcon = dlg.m_strIcon;
    Record(MakeDataStep(*m_pItemTree, hSelection, std::move(before)));
}

void CPropertiesDlg::OnDelete()
{
    const HTREEITEM hSelection = m_pItemTree->GetSelection();
    if (!hSelection || hSelection == m_hRoot)
        return;
    // The step is made while the entry still exists and recorded after it is gone, so that the
    // buttons follow the selection left by the deletion.
    std::unique_ptr<CUndoStep> pStep = MakeDeleteStep(*m_pItemTree, hSelection);
    DeleteSelection(*m_pItemTree);
    Record(std::move(pStep));
}

// Shared by the four move commands, which differ only in the function passed. A function that
// returns null has moved nothing, and then no step is recorded.
void CPropertiesDlg::OnMove(HTREEITEM (*pfnMove)(CItemTree&))
{
    // The keys reach here with nothing selected too, before the first choice.
    const HTREEITEM hSelection = m_pItemTree->GetSelection();
    if (!hSelection)
        return;
    // Captured before the move, which loses the old place. Finish then takes the handle that the
    // move returned and not hSelection, since a moved branch may come back under another handle.
    const CMoveStart start(*m_pItemTree, hSelection);
    if (const HTREEITEM hMoved = pfnMove(*m_pItemTree))
        Record(start.Finish(*m_pItemTree, hMoved));
}

// Does not go through Record, which would add the undoing itself as a new step. OnRedo works the
// same way.
void CPropertiesDlg::OnUndo()
{
    History().Undo();
    ShowSelection();
}

void CPropertiesDlg::OnRedo()
{
    History().Redo();
    ShowSelection();
}

// Copies the whole menu from the root down, whatever is selected, to match OnPaste, which replaces
// the whole menu.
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
        // False means that the format is missing or the list came out empty. Either way the
        // present menu is kept and not replaced by nothing.
        if (!ReadFromClipboard(items))
            return;
    } catch (const CArchiveException& error) {
        // The tree and the items are only changed once the whole menu has been read.
        AfxMessageBox(ClipboardReadFailureMessage(error), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_MenuItems.clear();
    m_MenuItems.reserve(items.size());
    for (const CMenuBarItem& item : items)
        m_MenuItems.push_back(item.ToMenuItem());
    // The entries that go are deleted right after: their strings move into the undo step.
    std::vector<CMenuItem> before;
    // Must come before ReplaceMenu, which removes the entries. From here on they have given up
    // their strings, so the replacement has to follow.
    TakeBranch(*m_pItemTree, m_hRoot, before);
    ReplaceMenu(*m_pItemTree, m_MenuItems);
    const HTREEITEM hFirst = m_pItemTree->GetFirstChild(m_hRoot);
    // With no first entry the selection falls back to the root, so that something is selected in
    // either case.
    m_pItemTree->Select(hFirst ? hFirst : m_hRoot);
    Record(MakeMenuStep(*m_pItemTree, std::move(before)));
}

void CPropertiesDlg::OnItemCollapsed(QTreeWidgetItem* pItem)
{
    // "Menu" stands for the whole menu and stays open.
    if (CQtItemTree::Handle(pItem) == m_hRoot)
        pItem->setExpanded(true);
}

// Turns the tree back into m_MenuItems, which until now held the items the page opened with or
// last pasted. The base class is called last, when the items are complete.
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
    OpenHelpManual(m_strModulePath, EManualSection::GeneralPage);
}

bool CPropertiesDlg::OnQueryCancel()
{
    return MayDiscardChanges(History());
}

// Returning true keeps an event from its receiver, and false lets the tree handle it as usual.
// During a drag this filter also sits on the application and sees the events of other widgets,
// hence the tests of pWatched.
bool CPropertiesDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // While dragging, Escape anywhere ends the drag alone, before the sheet could take it as Cancel.
    if (m_bDragging && (pEvent->type() == QEvent::KeyPress || pEvent->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Escape) {
        // Qt sends ShortcutOverride before the key press; accepting it makes the key arrive as a
        // press and not as a shortcut. The drag ends only at the press, because EndDrag removes
        // the application's filter, and the press that follows would otherwise reach the sheet.
        if (pEvent->type() == QEvent::KeyPress)
            EndDrag();
        pEvent->accept();
        return true;
    }
    if (m_Tree && pWatched == m_Tree && pEvent->type() == QEvent::KeyPress)
        return OnTreeKey(*static_cast<QKeyEvent*>(pEvent));
    if (!m_Tree || pWatched != m_Tree->viewport())
        return CPropertyPage::eventFilter(pWatched, pEvent);
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress: {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() == Qt::LeftButton) {
            m_ptPress = pMouse->position().toPoint();
            // Null over empty space, and then no drag can start. The press still goes on to the
            // tree, which selects the entry.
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
        // The distance is the sum of both axes. With a start distance of 10, a press at (40, 50)
        // becomes a drag at (46, 54), as 6 + 4 = 10, but not yet at (45, 54).
        if (m_pPressed && (pMouse->buttons() & Qt::LeftButton) &&
            (pMouse->position().toPoint() - m_ptPress).manhattanLength() >= QApplication::startDragDistance()) {
            // Clearing m_pPressed allows one attempt for each press. After a refused drag, or one
            // ended by Escape, moving on with the button held does not start another.
            OnBeginDrag(std::exchange(m_pPressed, nullptr), pMouse->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() != Qt::LeftButton)
            return false;
        // Forgotten on a plain click too, so that a later move cannot start a drag from an old
        // press. Without a drag the release is left to the tree.
        m_pPressed = nullptr;
        if (!m_bDragging)
            return false;
        OnDrop(pMouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::ToolTip: return ShowCutCaption(static_cast<QHelpEvent*>(pEvent));
    case QEvent::MouseButtonDblClick:
        // Edit first, then the tree's own double click (which opens or closes the entry).
        OnEdit();
        return false;
    default: return false;
    }
}

bool CPropertiesDlg::ShowCutCaption(const QHelpEvent* pHelp)
{
    // A caption that the window cuts off shows whole beside the pointer.
    QTreeWidgetItem* pItem = m_Tree->itemAt(pHelp->pos());
    QRect rcItem;
    if (pItem != nullptr) {
        rcItem = m_Tree->visualItemRect(pItem);
        // The width the caption needs replaces the width of the row. In a viewport 200 wide, an
        // entry that starts at 40 and needs 180 would end at 220 and gets the tip; one that needs
        // 150 ends at 190 and does not.
        rcItem.setWidth(m_Tree->sizeHintForIndex(m_Tree->indexFromItem(pItem)).width());
    }
    if (pItem == nullptr || m_Tree->viewport()->rect().contains(rcItem)) {
        QToolTip::hideText();
        return true;
    }
    // The tip belongs to this rectangle and goes away when the pointer leaves it.
    QToolTip::showText(pHelp->globalPos(), pItem->text(0), m_Tree->viewport(), rcItem);
    return true;
}

// Returns true for a key it knows, even when the command then finds nothing to do, so that the
// tree does not act on it too. Other keys, such as plain arrows, go on to the tree.
bool CPropertiesDlg::OnTreeKey(const QKeyEvent& key)
{
    // The Enter key of the number pad carries the keypad modifier and would fail the exact
    // comparison below. That comparison also means that Ctrl+Shift+Up is not taken for Ctrl+Up.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const auto is = [&](Qt::Key nKey, Qt::KeyboardModifiers wanted = Qt::NoModifier) {
        return key.key() == nKey && modifiers == wanted;
    };
    // Enter edits rather than closing the sheet; the sheet's own keys (Escape, F1, Ctrl+Tab) pass.
    if (is(Qt::Key_Return) || is(Qt::Key_Enter) || is(Qt::Key_F2))
        OnEdit();
    else if (is(Qt::Key_Insert))
        OnAdd();
    else if (is(Qt::Key_Delete))
        OnDelete();
    else if (is(Qt::Key_Up, Qt::ControlModifier))
        OnMove(&MoveUp);
    else if (is(Qt::Key_Down, Qt::ControlModifier))
        OnMove(&MoveDown);
    else if (is(Qt::Key_Left, Qt::ControlModifier))
        OnMove(&Outdent);
    else if (is(Qt::Key_Right, Qt::ControlModifier))
        OnMove(&Indent);
    else if (is(Qt::Key_C, Qt::ControlModifier))
        OnCopy();
    else if (is(Qt::Key_V, Qt::ControlModifier))
        OnPaste();
    // The sheet's shortcuts take these first; they reach the tree only while its window is not
    // the active one, as after a message box on a platform without a window manager.
    else if (is(Qt::Key_Z, Qt::ControlModifier))
        OnUndo();
    else if (is(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier) || is(Qt::Key_Y, Qt::ControlModifier))
        OnRedo();
    else if (is(Qt::Key_Menu) || is(Qt::Key_F10, Qt::ShiftModifier))
        ShowContextMenu(KeyboardMenuPoint());
    else
        return false;
    return true;
}

QPoint CPropertiesDlg::KeyboardMenuPoint() const
{
    // Below the start of the selected entry's label, as the platform opens it from the keyboard.
    QWidget* pViewport = m_Tree->viewport();
    QRect rcEntry;
    if (QTreeWidgetItem* pItem = CQtItemTree::Item(m_pItemTree->GetSelection()))
        rcEntry = m_Tree->visualItemRect(pItem);
    // With nothing selected, or with the entry scrolled out of view, the menu opens at the top
    // left corner of the viewport.
    const QPoint ptInViewport = rcEntry.isValid() && pViewport->rect().intersects(rcEntry)
                                    ? QPoint(rcEntry.left() + 16, rcEntry.bottom())
                                    : QPoint(0, 0);
    // Goes through global coordinates to turn a viewport point into one of the tree, which is what
    // ShowContextMenu maps from.
    return m_Tree->mapFromGlobal(pViewport->mapToGlobal(ptInViewport));
}

void CPropertiesDlg::ShowContextMenu(const QPoint& ptInTree)
{
    const CMoveButtonStates states = GetMoveButtonStates(*m_pItemTree);
    QMenu menu(this);
    // The part of a text after the tab is only shown as the key; the keys themselves work through
    // OnTreeKey and the sheet's shortcuts.
    const auto add = [&](const char* pszText, bool bEnabled, void (CPropertiesDlg::*pfnHandler)()) {
        QAction* pAction = menu.addAction(QString::fromUtf8(pszText));
        pAction->setEnabled(bEnabled);
        connect(pAction, &QAction::triggered, this, pfnHandler);
    };
    const auto addMove = [&](const char* pszText, bool bEnabled, HTREEITEM (*pfnMove)(CItemTree&)) {
        QAction* pAction = menu.addAction(QString::fromUtf8(pszText));
        pAction->setEnabled(bEnabled);
        connect(pAction, &QAction::triggered, this, [this, pfnMove] { OnMove(pfnMove); });
    };
    add("&Add...\tIns", true, &CPropertiesDlg::OnAdd);
    add("&Edit...\tEnter", states.bEdit, &CPropertiesDlg::OnEdit);
    add("&Delete\tDel", states.bDelete, &CPropertiesDlg::OnDelete);
    menu.addSeparator();
    add("&Copy\tCtrl+C", true, &CPropertiesDlg::OnCopy);
    // The clipboard is asked anew, as another program may have changed it since the button was
    // last updated.
    add("&Paste\tCtrl+V", ClipboardHasMenu(), &CPropertiesDlg::OnPaste);
    menu.addSeparator();
    addMove("Move &Up\tCtrl+Up", states.bMoveUp, &MoveUp);
    addMove("Move Do&wn\tCtrl+Down", states.bMoveDown, &MoveDown);
    addMove("Ou&tdent <<\tCtrl+Left", states.bOutdent, &Outdent);
    addMove("&Indent >>\tCtrl+Right", states.bIndent, &Indent);
    menu.addSeparator();
    add("U&ndo\tCtrl+Z", History().CanUndo(), &CPropertiesDlg::OnUndo);
    add("&Redo\tCtrl+Y", History().CanRedo(), &CPropertiesDlg::OnRedo);
    // Blocks until the menu closes; the chosen handler runs within this call, while the menu on
    // the stack still exists.
    menu.exec(m_Tree->mapToGlobal(ptInTree));
}

// Starts a drag unless CanDrag refuses the entry, in which case m_bDragging stays false and the
// mouse works as before. What is set up here, the cursor, the application's filter and the timer,
// is taken back by EndDrag.
void CPropertiesDlg::OnBeginDrag(QTreeWidgetItem* pItem, const QPoint& ptGlobal)
{
    m_pDragImage.reset();
    const HTREEITEM hEntry = CQtItemTree::Handle(pItem);
    if (!CanDrag(*m_pItemTree, hEntry))
        return;
    m_pDragImage = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                                         Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    m_pDragImage->setAttribute(Qt::WA_ShowWithoutActivating);
    m_pDragImage->setPixmap(m_Tree->viewport()->grab(m_Tree->visualItemRect(pItem)));
    m_bDragging = true;
    m_hDragItem = hEntry;
    m_hDropTarget = nullptr;
    m_ptDrag = ptGlobal;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // On the application, so that Escape is seen whichever widget has the focus.
    qApp->installEventFilter(this);
    m_DragScroll.start();
    // Comes before show() so that the image first appears beside the pointer. It needs
    // m_pDragImage, so it cannot come before the label is made.
    OnDragMove(ptGlobal);
    m_pDragImage->show();
}

bool CPropertiesDlg::IsOverTree(const QPoint& ptGlobal) const
{
    QWidget* pViewport = m_Tree->viewport();
    // Only the viewport counts; the scroll bars and the frame are outside.
    return pViewport->rect().contains(pViewport->mapFromGlobal(ptGlobal));
}

// Works out the drop target and its marking for a pointer position. It is called for mouse moves,
// for the start of the drag and by OnDragScroll, when the rows have moved under a pointer at rest.
void CPropertiesDlg::OnDragMove(const QPoint& ptGlobal)
{
    m_ptDrag = ptGlobal;
    const int nRowHeight = m_Tree->visualItemRect(CQtItemTree::Item(m_hRoot)).height();
    // With the pointer at (100, 200) and rows 18 high, the image goes to (116, 222), as 200 + 18 +
    // 4 = 222.
    m_pDragImage->move(ptGlobal + QPoint(g_nDragImageRight, nRowHeight + g_nDragImageBelow));
    if (!IsOverTree(ptGlobal)) {
        SetDropHighlight(nullptr);
        ShowDropLine(nullptr, EDropPlace::onto);
        m_hDropTarget = nullptr;
        QApplication::changeOverrideCursor(Qt::ForbiddenCursor);
        return;
    }
    // Whether the drop is allowed is decided only at the drop: any entry shows the arrow.
    const QPoint ptInViewport = m_Tree->viewport()->mapFromGlobal(ptGlobal);
    QTreeWidgetItem* pTarget = m_Tree->itemAt(ptInViewport);
    m_hDropTarget = CQtItemTree::Handle(pTarget);
    const QRect rcTarget = pTarget ? m_Tree->visualItemRect(pTarget) : QRect();
    // DropPlaceAt gets the pointer's height within the row: at y 45 in a row that starts at 36 and
    // is 18 high, that is 9 of 18. Over empty space the handle is that of no entry and the row
    // height is 0.
    m_DropPlace = DropPlaceAt(*m_pItemTree, m_hDropTarget, ptInViewport.y() - rcTarget.top(), rcTarget.height());
    // The two markings exclude each other: a drop onto an entry colours it, and a drop before or
    // after it shows the line.
    SetDropHighlight(m_DropPlace == EDropPlace::onto ? m_hDropTarget : nullptr);
    ShowDropLine(pTarget, m_DropPlace);
    QApplication::changeOverrideCursor(Qt::ArrowCursor);
}

void CPropertiesDlg::ShowDropLine(QTreeWidgetItem* pTarget, EDropPlace place)
{
    if (!pTarget || place == EDropPlace::onto) {
        if (m_pDropLine)
            m_pDropLine->hide();
        return;
    }
    if (!m_pDropLine) {
        m_pDropLine = std::make_unique<QWidget>(m_Tree->viewport());
        m_pDropLine->setAutoFillBackground(true);
        m_pDropLine->setBackgroundRole(QPalette::Highlight);
        // The line lies over the rows, and without this it would take the mouse events that the
        // viewport's filter waits for.
        m_pDropLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const QRect rcTarget = m_Tree->visualItemRect(pTarget);
    // Under an open entry with children the line stands for its first child, one level in.
    const bool bFirstChild = place == EDropPlace::after && pTarget->isExpanded() && pTarget->childCount() > 0;
    const int nLeft = rcTarget.left() + (bFirstChild ? m_Tree->indentation() : 0);
    // QRect's bottom is the last row of pixels inside, hence the + 1. For an entry at 36 that is
    // 18 high, bottom is 53, so the line for "after" covers 53 and 54 and the one for "before"
    // covers 35 and 36.
    const int nY = place == EDropPlace::before ? rcTarget.top() : rcTarget.bottom() + 1;
    m_pDropLine->setGeometry(nLeft, nY - g_nDropLineHeight / 2, m_Tree->viewport()->width() - nLeft, g_nDropLineHeight);
    m_pDropLine->show();
    m_pDropLine->raise();
}

// Runs on the timer, because a pointer held still near the edge sends no moves of its own. It
// works from the last position that OnDragMove stored.
void CPropertiesDlg::OnDragScroll()
{
    const QPoint ptInViewport = m_Tree->viewport()->mapFromGlobal(m_ptDrag);
    QScrollBar* pScroll = m_Tree->verticalScrollBar();
    const int nHeight = m_Tree->viewport()->height();
    if (ptInViewport.x() < 0 || ptInViewport.x() >= m_Tree->viewport()->width())
        return;
    const int nStep = DragScrollStep(ptInViewport.y(), nHeight, g_nDragScrollMargin);
    if (nStep == 0)
        return;
    const int nBefore = pScroll->value();
    pScroll->triggerAction(nStep < 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    // At the end of the range the value does not change, and neither does the target. Otherwise
    // another entry now lies under the pointer.
    if (pScroll->value() != nBefore)
        OnDragMove(m_ptDrag);
}

// Takes back what OnBeginDrag set up, for a drop and for Escape alike. It must run once for each
// started drag, as it removes one override cursor. The dragged entry, the target and the place are
// kept, because OnDrop reads them afterwards.
void CPropertiesDlg::EndDrag()
{
    m_bDragging = false;
    m_DragScroll.stop();
    qApp->removeEventFilter(this);
    m_pDragImage->hide();
    QApplication::restoreOverrideCursor();
    SetDropHighlight(nullptr);
    ShowDropLine(nullptr, EDropPlace::onto);
}

void CPropertiesDlg::OnDrop(const QPoint& ptGlobal)
{
    // Comes first so that the highlight is cleared while its entry still exists; the move below
    // may replace entries.
    EndDrag();
    if (m_hDropTarget == m_hDragItem)
        return;
    // Holds the place the entry comes from, so it is made before DropBranchAt, which also decides
    // whether the drop is allowed. A null result records nothing.
    const CMoveStart start(*m_pItemTree, m_hDragItem, m_hDropTarget);
    if (const HTREEITEM hMoved =
            DropBranchAt(*m_pItemTree, m_hDragItem, m_hDropTarget, m_DropPlace, IsOverTree(ptGlobal)))
        Record(start.Finish(*m_pItemTree, hMoved));
}

void CPropertiesDlg::SetDropHighlight(HTREEITEM hEntry)
{
    // Moves within one row end here, without setting the same colours again.
    if (hEntry == m_hDropHighlight)
        return;
    if (QTreeWidgetItem* pOld = CQtItemTree::Item(m_hDropHighlight)) {
        // An empty value removes the colour altogether, so that the entry is drawn in the tree's
        // normal colours again.
        pOld->setData(0, Qt::BackgroundRole, QVariant());
        pOld->setData(0, Qt::ForegroundRole, QVariant());
    }
    m_hDropHighlight = hEntry;
    if (QTreeWidgetItem* pNew = CQtItemTree::Item(hEntry)) {
        pNew->setBackground(0, palette().highlight());
        pNew->setForeground(0, palette().highlightedText());
    }
}
