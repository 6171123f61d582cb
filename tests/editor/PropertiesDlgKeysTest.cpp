// The menu items page as a keyboard user and a careful mouse user meet it: the tree's keys and its
// context menu, undo and redo, the question before changes are thrown away, the buttons that would do
// nothing disabled, and drags that insert between entries, scroll and end with Escape.
#include "editor/AddChildItemDlg.h"
#include "editor/DiscardQuestion.h"
#include "editor/MenuClipboard.h"
#include "boundary/DialogControls.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "tests/editor/PropertiesDlgFixture.h"
#include "tests/support/Pictures.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

namespace {

// OpenSample's tree as TreeText writes it, and so the expected text wherever a key must change
// nothing or an undo must bring everything back.
const char* const g_pszSample = "A\nB+\n  B1+\n    B1a\n  B2\nC\n";

// Runs act on the next popup menu as soon as it is open.
void WhenPopup(std::function<void(QMenu&)> act)
{
    // A popup menu is not a modal widget, so WhenModal would never find it. Call this before the
    // key that opens the menu, because that key press returns only when the menu has closed.
    WhenActive<QMenu>(&QApplication::activePopupWidget, std::move(act));
}

// Chooses the command of that caption with the keyboard, as a person does in an open menu.
void ChooseCommand(QMenu& menu, const QString& strText)
{
    // A caption can carry an "&" for its mnemonic and a shortcut after a tab: "&Undo\tCtrl+Z" is
    // compared as "Undo". text() returns a copy, so the action keeps its caption.
    for (QAction* pAction : menu.actions())
        if (pAction->text().remove(u'&').section(u'\t', 0, 0) == strText) {
            // Return triggers the active action, so the command has to be made active first.
            menu.setActiveAction(pAction);
            QTest::keyClick(&menu, Qt::Key_Return);
            return;
        }
    // The menu is closed on failure too, or the key press that opened it would never return.
    ADD_FAILURE() << "no command " << strText.toStdString();
    menu.close();
}

}  // namespace

// Adds the keyboard to the page fixture: an active sheet, keys sent to the tree and a look at the
// dialog a key opens. The clipboard is cleared before each test, so Paste starts disabled.
class CPropertiesDlgKeys : public CPropertiesDlgTest {
protected:
    // The shortcuts of a window work while it is the active one, as a person's window is.
    void SetUp() override { QApplication::clipboard()->clear(); }
    // Hides the fixture's function of the same name, which is not virtual. Open is not hidden: a
    // test that calls it and needs an active window calls Activate itself.
    void OpenSample()
    {
        // Without the class name this would call itself without end.
        CPropertiesDlgTest::OpenSample();
        Activate(m_sheet);
    }
    // Static, and given the window, so that it also serves sheets a test makes for itself. A
    // failed ASSERT leaves only this function; the test goes on.
    static void Activate(QWidget& window)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void Press(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sent to the tree itself, whichever widget has the focus.
        QTest::keyClick(m_pTree, static_cast<Qt::Key>(nKey), modifiers);
    }
    // Which item dialog a key opened ("Add" or "Edit"), cancelled at once; empty for none.
    QString DialogOpenedBy(int nKey)
    {
        // Declared before the timer whose handler writes to it, so it is still there when the
        // timer goes.
        QString strOpened;
        QTimer watch;  // ends with the call, whether a dialog came or not
        watch.setInterval(5);
        // WhenModal does not fit here: when the key opens no dialog, its timer would live on and
        // act on one opened later in the test.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* pDialog = qobject_cast<CAddChildItemDlg*>(QApplication::activeModalWidget())) {
                // The mode is read first; reject then ends the dialog, which lets Press below
                // return.
                strOpened = pDialog->m_bAddMode ? QStringLiteral("Add") : QStringLiteral("Edit");
                pDialog->reject();
            }
        });
        watch.start();
        Press(nKey);
        // Four intervals of the timer, so that a dialog opened only after the key press has
        // returned is caught as well.
        QTest::qWait(20);
        return strOpened;
    }
};

TEST_F(CPropertiesDlgKeys, EnterAndF2EditInsertAddsAndNoneOfThemClosesTheSheet)
{
    OpenSample();
    Choose(QStringLiteral("B"));
    // Return and the keypad's Enter are different keys to Qt. Each dialog is cancelled, so B stays
    // as it was for the next key.
    for (int nKey : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2})
        EXPECT_EQ(DialogOpenedBy(nKey), QStringLiteral("Edit")) << nKey;
    EXPECT_EQ(DialogOpenedBy(Qt::Key_Insert), QStringLiteral("Add"));
    // The empty path stands for the root.
    Choose(QStringLiteral(""));
    EXPECT_EQ(DialogOpenedBy(Qt::Key_Return), QString());  // "Menu" is no item to edit
    // None of these keys may have reached the sheet's default button.
    EXPECT_TRUE(m_sheet.isVisible());
}

TEST_F(CPropertiesDlgKeys, TheTreesKeysDoWhatItsButtonsDo)
{
    struct CCase {
        const char* pszSelected;
        int nKey;
        Qt::KeyboardModifiers modifiers;
        const char* pszExpected;
        const char* pszSelectedAfter;
    };
    // A moved entry stays selected and takes its children along. Indent makes C the last child of
    // the entry above it, B; outdent puts B1 right after its former parent. Deleting B selects C,
    // which takes its place, and deleting the root does nothing.
    const CCase cases[] = {
        {"B", Qt::Key_Delete, Qt::NoModifier, "A\nC\n", "C"},
        {"", Qt::Key_Delete, Qt::NoModifier, g_pszSample, "Menu"},
        {"B", Qt::Key_Up, Qt::ControlModifier, "B+\n  B1+\n    B1a\n  B2\nA\nC\n", "B"},
        {"A", Qt::Key_Down, Qt::ControlModifier, "B+\n  B1+\n    B1a\n  B2\nA\nC\n", "A"},
        {"C", Qt::Key_Right, Qt::ControlModifier, "A\nB+\n  B1+\n    B1a\n  B2\n  C\n", "C"},
        {"B/B1", Qt::Key_Left, Qt::ControlModifier, "A\nB+\n  B2\nB1+\n  B1a\nC\n", "B1"},
        {"B", Qt::Key_Down, Qt::NoModifier, g_pszSample, "B1"},  // plain arrows still walk the tree
    };
    for (const CCase& c : cases) {
        // A page and a sheet for each case, so that no case starts from a tree another has
        // changed. The page is declared first because it has to outlive the sheet that shows it.
        CPropertiesDlg page;
        page.m_MenuItems = {MakeItem(u"A"),
                            MakeItem(u"B", u"", u"", u"",
                                     {MakeItem(u"B1", u"", u"", u"", {MakeItem(u"B1a")}), MakeItem(u"B2")}),
                            MakeItem(u"C")};
        CPropertySheet sheet(u"Vantra Menu");
        sheet.AddPage(&page);
        sheet.Create();
        sheet.show();
        auto* pTree = page.findChild<QTreeWidget*>(QString::number(GeneralPage::Tree));
        pTree->setCurrentItem(EntryAt(*pTree, QString::fromUtf8(c.pszSelected)));
        QTest::keyClick(pTree, static_cast<Qt::Key>(c.nKey), c.modifiers);
        EXPECT_EQ(TreeText(*pTree), c.pszExpected) << c.pszSelected << " " << c.nKey;
        // Guards front() below, which must not be called on an empty list.
        ASSERT_FALSE(pTree->selectedItems().isEmpty()) << c.pszSelected << " " << c.nKey;
        EXPECT_EQ(pTree->selectedItems().front()->text(0).toStdString(), c.pszSelectedAfter)
            << c.pszSelected << " " << c.nKey;
        EXPECT_TRUE(sheet.isVisible());
    }
}

TEST_F(CPropertiesDlgKeys, CopyAndPasteKeysGoThroughTheMenuClipboardAndPasteIsUndone)
{
    OpenSample();
    Choose(QStringLiteral("C"));
    Press(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(ClipboardHasMenu());  // the menu, not the caption as text
    Choose(QStringLiteral("B"));
    // First of two steps that make the tree differ from the copy: this leaves A and C, and the
    // move below turns them into C and A. With the paste there are three steps to undo.
    Press(Qt::Key_Delete);
    Choose(QStringLiteral("A"));
    Press(Qt::Key_Down, Qt::ControlModifier);
    const std::string strBeforePaste = TreeText(*m_pTree);
    EXPECT_EQ(strBeforePaste, "C\nA\n");

    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);
    EXPECT_EQ(Selected(), QStringLiteral("A"));  // the first pasted entry
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TreeText(*m_pTree), strBeforePaste);
    // One undo took back the paste. These two take back the move and then the delete, newest
    // first.
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);  // the move and the delete taken back too

    // Ctrl+Y and Ctrl+Shift+Z both redo, starting with the step undone last. That is the delete of
    // B, so A and C are left.
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(TreeText(*m_pTree), "A\nC\n");
    // The move, then the paste.
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);  // redone up to the paste
}

TEST_F(CPropertiesDlgKeys, ShiftF10AndTheMenuKeyOpenTheTreesCommandsWithTheirStates)
{
    OpenSample();
    // B1 is the first child of B: there is no sibling above to change places with or to go under,
    // so Move Up and Indent are off. B2 below it allows Move Down, and B above it allows Outdent.
    Choose(QStringLiteral("B/B1"));
    for (int nKey : {int(Qt::Key_F10), int(Qt::Key_Menu)}) {
        QStringList enabled, disabled;
        WhenPopup([&](QMenu& menu) {
            for (QAction* pAction : menu.actions())
                if (!pAction->isSeparator())
                    (pAction->isEnabled() ? enabled : disabled)
                        .push_back(pAction->text().remove(u'&').section(u'\t', 0, 0));
            menu.close();
        });
        // F10 opens the menu together with Shift, the Menu key alone. Both have to give the same
        // commands in the same order and state.
        Press(nKey, nKey == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(enabled.join(u',').toStdString(),
                  QStringLiteral("Add...,Edit...,Delete,Copy,Move Down,Outdent <<").toStdString())
            << nKey;
        // Paste is off because the clipboard was cleared, Undo and Redo because nothing has been
        // changed yet.
        EXPECT_EQ(disabled.join(u',').toStdString(), "Paste,Move Up,Indent >>,Undo,Redo") << nKey;
    }
    // A command chosen from the menu is done, and then offered to undo.
    WhenPopup([](QMenu& menu) { ChooseCommand(menu, QStringLiteral("Move Down")); });
    // The command has been carried out when this returns, so the tree can be read at once.
    Press(Qt::Key_Menu);
    EXPECT_EQ(TreeText(*m_pTree), "A\nB+\n  B2\n  B1+\n    B1a\nC\n");
    WhenPopup([](QMenu& menu) { ChooseCommand(menu, QStringLiteral("Undo")); });
    Press(Qt::Key_Menu);
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);
    // Undo brings back the selection as well as the order.
    EXPECT_EQ(Selected(), QStringLiteral("B1"));
}

TEST_F(CPropertiesDlgKeys, LeavingWithChangesAsksAndWithoutChangesDoesNot)
{
    struct CCase {
        const char* pszName;
        bool bChange;
        bool bUndoIt;
        int nAnswer;  // 0: no question expected
        bool bStaysOpen;
    };
    // A change that was undone counts as no change, so only the last two cases expect the
    // question.
    const CCase cases[] = {
        {"no change", false, false, 0, false},
        {"a change undone", true, true, 0, false},
        {"a change, keep editing", true, false, g_nKeepEditingAnswer, true},
        {"a change, discard", true, false, g_nDiscardAnswer, false},
    };
    for (const CCase& c : cases) {
        // The three ways out have to behave alike, so each case runs once with each, on a sheet of
        // its own.
        for (const char* pszHow : {"Cancel", "Escape", "close button"}) {
            CPropertiesDlg page;
            page.m_MenuItems = {MakeItem(u"A"), MakeItem(u"B")};
            CPropertySheet sheet(u"Vantra Menu");
            sheet.AddPage(&page);
            sheet.Create();
            sheet.show();
            Activate(sheet);
            auto* pTree = page.findChild<QTreeWidget*>(QString::number(GeneralPage::Tree));
            pTree->setCurrentItem(EntryAt(*pTree, QStringLiteral("B")));
            // Moves B above A; the undo below puts it back.
            if (c.bChange)
                QTest::keyClick(pTree, Qt::Key_Up, Qt::ControlModifier);
            if (c.bUndoIt)
                QTest::keyClick(pTree, Qt::Key_Z, Qt::ControlModifier);
            // Has to be queued before the sheet is left, because the question comes up while it is
            // closing.
            if (c.nAnswer)
                QueueMessageBoxAnswer(c.nAnswer);
            const std::string strHow = pszHow;
            if (strHow == "Cancel")
                QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
            else if (strHow == "Escape")
                QTest::keyClick(pTree, Qt::Key_Escape);
            else
                sheet.close();
            // Taken in the cases without a question too, where the list has to be empty.
            const std::vector<std::u16string> asked = TakeAnsweredMessageBoxes();
            EXPECT_EQ(asked.size(), c.nAnswer ? 1u : 0u) << c.pszName << ", " << pszHow;
            if (!asked.empty()) {
                EXPECT_EQ(asked.front(), g_szDiscardQuestion);
            }
            EXPECT_EQ(sheet.isVisible(), c.bStaysOpen) << c.pszName << ", " << pszHow;
        }
    }
}

TEST_F(CPropertiesDlgKeys, EditAndDeleteAreOffOnTheRootAndTheMovesFollowTheSelectionADeleteMakes)
{
    OpenSample();
    // Before anything is chosen every key of a command on the selection does nothing.
    ASSERT_TRUE(m_pTree->selectedItems().isEmpty());
    // With Ctrl these are the keys that move the selected entry.
    for (int nKey : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
        Press(nKey, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);
    for (int nID : {GeneralPage::Edit, GeneralPage::Delete, GeneralPage::MoveUp, GeneralPage::MoveDown,
                    GeneralPage::Outdent, GeneralPage::Indent})
        EXPECT_FALSE(Button(nID)->isEnabled()) << nID;
    // The root can be selected but is no entry of the menu, so it can be neither edited nor
    // deleted.
    Choose(QStringLiteral(""));
    EXPECT_FALSE(Button(GeneralPage::Edit)->isEnabled());
    EXPECT_FALSE(Button(GeneralPage::Delete)->isEnabled());
    Choose(QStringLiteral("A"));
    EXPECT_TRUE(Button(GeneralPage::Edit)->isEnabled());
    Click(GeneralPage::Delete);
    // B takes A's place at the top: it cannot move up or be indented.
    EXPECT_EQ(Selected(), QStringLiteral("B"));
    // Nothing is left above B to change places with or to go under, while C below still allows
    // Move Down.
    EXPECT_FALSE(Button(GeneralPage::MoveUp)->isEnabled());
    EXPECT_FALSE(Button(GeneralPage::Indent)->isEnabled());
    EXPECT_TRUE(Button(GeneralPage::MoveDown)->isEnabled());
    // A click on the disabled button: the tree shows the delete and nothing more.
    Click(GeneralPage::MoveUp);
    EXPECT_EQ(TreeText(*m_pTree), "B+\n  B1+\n    B1a\n  B2\nC\n");
}

TEST_F(CPropertiesDlgKeys, ADropOnTheLineBetweenTwoEntriesInsertsThere)
{
    OpenSample();
    const QRect rcC = m_pTree->visualItemRect(Entry(QStringLiteral("C")));
    // The top edge of C's row: between B2 and C, at C's level.
    Drag(QStringLiteral("A"), QPoint(rcC.center().x(), rcC.top() + 1));
    // A has left its place before B and stands right before C, at the top level.
    EXPECT_EQ(TreeText(*m_pTree), "B+\n  B1+\n    B1a\n  B2\nA\nC\n");
    EXPECT_EQ(Selected(), QStringLiteral("A"));
    // The bottom edge of B2's row: after B2, inside B.
    const QRect rcB2 = m_pTree->visualItemRect(Entry(QStringLiteral("B/B2")));
    // bottom() is the last pixel row inside the entry: for a row from y 40 that is 20 high it is
    // 59, so the drop is at 58. The rectangle was read after the first drop, which had shifted the
    // rows.
    Drag(QStringLiteral("C"), QPoint(rcB2.center().x(), rcB2.bottom() - 1));
    EXPECT_EQ(TreeText(*m_pTree), "B+\n  B1+\n    B1a\n  B2\n  C\nA\n");
    // The middle of a row is onto the entry, as before.
    Drag(QStringLiteral("A"), Centre(QStringLiteral("B/B1/B1a")));
    // The "+" after B1a shows that an entry opens when its first child is dropped on it.
    EXPECT_EQ(TreeText(*m_pTree), "B+\n  B1+\n    B1a+\n      A\n  B2\n  C\n");
    // Each drag is one step, so three undos bring back the sample.
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);
}

TEST_F(CPropertiesDlgKeys, TheDropLineShowsWhereTheEntryWouldGo)
{
    OpenSample();
    QWidget* pViewport = m_pTree->viewport();
    const QRect rcC = m_pTree->visualItemRect(Entry(QStringLiteral("C")));
    const QPoint ptFrom = Centre(QStringLiteral("A"));
    const QPoint ptTo(rcC.center().x(), rcC.top() + 1);
    // Done by hand because Drag lets go at the end, and the line can only be seen while the button
    // is down.
    QTest::mousePress(pViewport, Qt::LeftButton, {}, ptFrom);
    // Moves by quarters of the way: over 20 pixels it stops at 5, 10, 15 and 20. The last move is
    // exactly at ptTo.
    for (int nStep = 1; nStep <= 4; ++nStep)
        QTest::mouseMove(pViewport, ptFrom + (ptTo - ptFrom) * nStep / 4);
    QWidget* pLine = nullptr;
    // The line is known by its shape alone, a visible direct child of the viewport at most 3
    // pixels high. Another child that thin would be taken for it.
    for (QWidget* pChild : pViewport->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (pChild->isVisible() && pChild->height() <= 3)
            pLine = pChild;
    ASSERT_NE(pLine, nullptr);
    // Two pixels of play, since the line has a height of its own and need not be centred on the
    // edge.
    EXPECT_NEAR(pLine->geometry().center().y(), rcC.top(), 2);
    EXPECT_EQ(Entry(QStringLiteral("C"))->background(0).style(), Qt::NoBrush);  // the row itself is not the target
    EXPECT_TRUE(SavePicture(PictureOf(m_sheet), QStringLiteral("CPropertiesDlg-drop-line")));
    QTest::mouseRelease(pViewport, Qt::LeftButton, {}, ptTo);
    // The drop has to hide the line and not delete it at once, as pLine is still used here.
    EXPECT_FALSE(pLine->isVisible());
}

TEST_F(CPropertiesDlgKeys, EscapeDuringADragEndsTheDragAloneAndTheReleaseDropsNothing)
{
    OpenSample();
    QWidget* pViewport = m_pTree->viewport();
    const QPoint ptFrom = Centre(QStringLiteral("A"));
    const QPoint ptTo = Centre(QStringLiteral("C"));
    // Not done with Drag, because Escape has to come between the last move and the release.
    QTest::mousePress(pViewport, Qt::LeftButton, {}, ptFrom);
    for (int nStep = 1; nStep <= 4; ++nStep)
        QTest::mouseMove(pViewport, ptFrom + (ptTo - ptFrom) * nStep / 4);
    // The override cursor is the sign that a drag is going on. Without this check the test could
    // pass with no drag to end.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);  // dragging
    QTest::keyClick(m_pTree, Qt::Key_Escape);
    // Override cursors are stacked, so null means the drag has taken back what it set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Over the middle of C, where a drag still going on would have put A inside C.
    QTest::mouseRelease(pViewport, Qt::LeftButton, {}, ptTo);
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);
    EXPECT_TRUE(m_sheet.isVisible());
    // A second Escape, with no drag, is the sheet's Cancel.
    QTest::keyClick(m_pTree, Qt::Key_Escape);
    // Nothing was changed, so the sheet closes without asking.
    EXPECT_FALSE(m_sheet.isVisible());
}

TEST_F(CPropertiesDlgKeys, ADragHeldNearTheBottomEdgeScrollsTheTree)
{
    std::vector<CMenuItem> items;
    // Enough entries to need scrolling, which is checked below. utf16() points into a temporary
    // QString that lives until the end of the statement.
    for (int i = 0; i < 60; ++i)
        items.push_back(MakeItem(reinterpret_cast<const char16_t*>(QStringLiteral("Item %1").arg(i).utf16())));
    Open(items);
    QWidget* pViewport = m_pTree->viewport();
    QScrollBar* pScroll = m_pTree->verticalScrollBar();
    ASSERT_GT(pScroll->maximum(), 0);
    ASSERT_EQ(pScroll->value(), 0);
    const QPoint ptFrom = Centre(QStringLiteral("Item 1"));
    // Three pixels above the bottom edge, still inside the viewport.
    const QPoint ptEdge(ptFrom.x(), pViewport->height() - 3);
    QTest::mousePress(pViewport, Qt::LeftButton, {}, ptFrom);
    for (int nStep = 1; nStep <= 4; ++nStep)
        QTest::mouseMove(pViewport, ptFrom + (ptEdge - ptFrom) * nStep / 4);
    // The mouse rests meanwhile, so the tree has to go on scrolling without further moves.
    QTest::qWait(400);
    const int nScrolled = pScroll->value();
    EXPECT_GT(nScrolled, 0);
    // Away from the edge it stops.
    QTest::mouseMove(pViewport, QPoint(ptFrom.x(), pViewport->height() / 2));
    QTest::qWait(200);
    // Read only after a first wait, so that a last step of scrolling does not count. The value
    // must then hold through a second wait.
    const int nStopped = pScroll->value();
    QTest::qWait(200);
    EXPECT_EQ(pScroll->value(), nStopped);
    // Ends the drag before the button is let go, so the release drops nothing and no override
    // cursor is left for later tests.
    QTest::keyClick(m_pTree, Qt::Key_Escape);
    QTest::mouseRelease(pViewport, Qt::LeftButton, {}, QPoint(ptFrom.x(), pViewport->height() / 2));
}

TEST_F(CPropertiesDlgKeys, AnAddedOrMovedEntryIsSelectedAndScrolledIntoView)
{
    std::vector<CMenuItem> items;
    for (int i = 0; i < 60; ++i)
        items.push_back(MakeItem(reinterpret_cast<const char16_t*>(QStringLiteral("Item %1").arg(i).utf16())));
    Open(items);
    Activate(m_sheet);
    // The whole row has to be inside the viewport; one cut off at the edge does not count. The
    // rectangle is in the viewport's coordinates, as visualItemRect gives it.
    const auto shown = [this](const QString& strPath) {
        return m_pTree->viewport()->rect().contains(m_pTree->visualItemRect(Entry(strPath)));
    };
    // With the root selected, Insert adds at the end of the top level, below the part of the tree
    // in view.
    Choose(QStringLiteral(""));
    WhenModal<CAddChildItemDlg>([](CAddChildItemDlg& dlg) {
        dlg.findChild<QLineEdit*>(QStringLiteral("142"))->setText(QStringLiteral("Last"));
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    Press(Qt::Key_Insert);
    EXPECT_EQ(Selected(), QStringLiteral("Last"));
    EXPECT_TRUE(shown(QStringLiteral("Last")));
    // Undone, and a move made far from where the tree is scrolled to: each time in view.
    m_pTree->scrollToTop();
    Activate(m_sheet);  // back from the item dialog
    // Takes back the added entry and selects the root again, as before the Insert.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Selected(), QStringLiteral("Menu"));
    m_pTree->setCurrentItem(Entry(QStringLiteral("Item 1")));
    // Comes after the selection, which may itself scroll to Item 1. The move then starts with its
    // entry out of view and has to scroll back to it.
    m_pTree->scrollToBottom();
    Press(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Selected(), QStringLiteral("Item 1"));
    EXPECT_TRUE(shown(QStringLiteral("Item 1")));
}
