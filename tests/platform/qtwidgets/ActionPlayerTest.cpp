/*
 * Plays action scripts against real dialogs and checks both the report of the player and what the
 * dialogs received. Script text is parsed into actions, the player is started, and the modal loop
 * of the dialog then lets it act until the window closes; Conclude afterwards returns the failure
 * text, empty on success. COuterDlg offers one control for each situation and opens a nested
 * dialog and a message box, whose results it keeps in members for the tests to read. Control
 * numbers in the scripts are the ones given in CreateControls, so both must change together.
 */
#include "platform/qtwidgets/Dialog.h"
#include "platform/qtwidgets/DialogTemplate.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "platform/qtwidgets/PropertySheet.h"
#include "platform/qtwidgets/player/ActionPlayer.h"
#include "platform/qtwidgets/player/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Parses a script the test expects to be valid. The error text is read only when the expectation
// fails, which is when strError holds a value.
std::vector<CScriptAction> Script(const char* szScript)
{
    CParsedScript script = ParseActionScript(szScript);
    EXPECT_FALSE(script.strError.has_value()) << script.strError->toStdString();
    // The actions are a member of a local, which a plain return would copy, hence the explicit
    // move.
    return std::move(script.actions);
}

// The dialog opened on top of COuterDlg by control 20. Its single field, control 30, shows whether
// input reached the nested window.
class CInnerDlg : public CDialog {
public:
    explicit CInnerDlg(QWidget* pParent) : CDialog(400, pParent) { setWindowTitle("Inner"); }
    std::u16string m_strName;

protected:
    void CreateControls() override
    {
        CDialogTemplate dlg(*this);
        dlg.SetClientSize(150, 50);
        dlg.Add<QLineEdit>(30, 7, 7, 136, 14);
        dlg.AddButton(IDOK, u"OK", 39, 29, 50, 14, true);
        dlg.AddButton(IDCANCEL, u"Cancel", 93, 29, 50, 14);
    }
    // The same call serves both directions: pDX decides whether the member fills the control or
    // the control fills the member.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 30, m_strName); }
};

// Records the mouse as the tree's viewport gets it.
class CMouseLog : public QObject {
public:
    // In order of arrival, with positions in viewport coordinates, the same ones visualItemRect
    // uses.
    std::vector<std::pair<QEvent::Type, QPoint>> m_Events;
    // Overwritten by each move, so it holds the buttons of the latest one.
    Qt::MouseButtons m_nButtonsWhileMoving;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        const QEvent::Type nType = pEvent->type();
        // Qt delivers the second press of a double-click as MouseButtonDblClick, which is not
        // logged here.
        if (nType == QEvent::MouseButtonPress || nType == QEvent::MouseMove || nType == QEvent::MouseButtonRelease) {
            const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            m_Events.emplace_back(nType, pMouse->position().toPoint());
            if (nType == QEvent::MouseMove)
                m_nButtonsWhileMoving = pMouse->buttons();
        }
        // False passes the event on; with true the tree would never see the mouse, and neither
        // selection nor double-clicks would work.
        return false;
    }
};

// A dialog with the kinds of controls scripts act on.
class COuterDlg : public CDialog {
public:
    COuterDlg() : CDialog(300) { setWindowTitle("Outer"); }

    std::u16string m_strText;
    // Filled only when the inner dialog ends with IDOK, so it stays empty after a cancel.
    std::u16string m_strInner;
    // Stays 0 until the message box opened by control 21 has returned.
    int m_nAnswer = 0;
    int m_nDoubleClicks = 0;
    // As a member it is destroyed before the base class and its child widgets. That is fine for
    // the tree, as Qt drops an event filter when the filter object goes.
    CMouseLog m_MouseLog;

protected:
    void CreateControls() override
    {
        CDialogTemplate dlg(*this);
        dlg.SetClientSize(260, 200);
        dlg.Add<QLineEdit>(10, 7, 7, 120, 14);
        auto* pHistory = dlg.Add<QComboBox>(11, 7, 25, 120, 60);
        pHistory->setEditable(true);
        pHistory->addItems({"https://a.example/", "https://b.example/"});
        // Adding entries to an empty combo box makes the first one current, so the text is cleared
        // to start blank.
        pHistory->setEditText("");
        auto* pStyle = dlg.Add<QComboBox>(12, 7, 43, 120, 60);
        pStyle->addItems({"normal", "italic", "bold", "bold italic"});
        auto* pTree = dlg.Add<QTreeWidget>(13, 7, 61, 120, 100);
        pTree->setHeaderHidden(true);
        auto* pRoot = new QTreeWidgetItem(pTree, QStringList{"Menu"});
        new QTreeWidgetItem(pRoot, QStringList{"Home"});
        auto* pBlog = new QTreeWidgetItem(pRoot, QStringList{"Blog"});
        new QTreeWidgetItem(pBlog, QStringList{"Sub Menu 1"});
        // Home and Blog are in view from the start, as the drag test needs, while Blog itself
        // stays collapsed. The entry below it is still listed by expect-tree.
        pRoot->setExpanded(true);
        // Item views receive the mouse on their viewport, so a filter on the tree itself would
        // miss these events.
        pTree->viewport()->installEventFilter(&m_MouseLog);
        connect(pTree, &QTreeWidget::itemDoubleClicked, this, [this] { ++m_nDoubleClicks; });
        auto* pNested = dlg.AddButton(20, u"&Nested...", 140, 7, 60, 14);
        // DoModal runs a nested event loop inside this slot, so the click does not come back until
        // the inner dialog has closed. The script lines in between have to be played from within
        // that loop.
        connect(pNested, &QPushButton::clicked, this, [this] {
            CInnerDlg inner(this);
            if (inner.DoModal() == IDOK)
                m_strInner = inner.m_strName;
        });
        auto* pAsk = dlg.AddButton(21, u"&Ask", 140, 25, 60, 14);
        connect(pAsk, &QPushButton::clicked, this, [this] { m_nAnswer = AfxMessageBox(u"Really?", MB_YESNO); });
        dlg.AddButton(22, u"Disabled", 140, 43, 60, 14)->setEnabled(false);
        // Starts at x 400 although the client area is only 260 wide, so no click can reach it.
        dlg.AddButton(23, u"Beyond", 400, 43, 60, 14);
        dlg.AddButton(24, u"Covered", 140, 61, 60, 14);
        // The box spans x 135 to 205 and y 58 to 78, around button 24 at 140 to 200 and 61 to 75.
        // Raising it puts it in front, so the button is enabled and visible yet cannot be hit.
        dlg.AddGroupBox(u"Over it", 135, 58, 70, 20)->raise();
        dlg.AddButton(IDOK, u"OK", 149, 179, 50, 14, true);
        dlg.AddButton(IDCANCEL, u"Cancel", 203, 179, 50, 14);
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 10, m_strText); }
};

// What a modal run leaves behind: the value DoModal returned and the failure text, empty when
// every action was done.
struct CRun {
    int nResult;
    QString strFailure;
};

// Start has to come before DoModal, which blocks until the dialog closes, and Conclude after it,
// when the outcome of the script is settled.
CRun RunModal(CDialog& dlg, const char* szScript)
{
    CActionPlayer player(Script(szScript));
    player.Start();
    const int nResult = dlg.DoModal();
    return {nResult, player.Conclude()};
}

TEST(ActionPlayer, TypesChoosesSelectsAndNestsModalWindows)
{
    COuterDlg dlg;
    const CRun run = RunModal(dlg,
                              "type 10 Hello Wörld\n"
                              "expect 10 Hello Wörld\n"
                              "choose 11 https://b.example/\n"
                              "expect 11 https://b.example/\n"
                              "type 11 mailto:\n"
                              "choose 12 bold\n"
                              "expect 12 bold\n"
                              "select Menu / Blog / Sub Menu 1\n"
                              "expect 13 Sub Menu 1\n"
                              "expect-tree Menu\\n  Home\\n  Blog\\n    Sub Menu 1\n"
                              "click 20\n"
                              "expect-window Inner\n"
                              "type 30 inner name\n"
                              "key Return\n"
                              "expect-window Outer\n"
                              "click 21\n"
                              "answer No\n"
                              "click 1\n");
    // Checked first, because a script that stopped early names its line here, while the checks
    // below would only show the consequences.
    EXPECT_EQ(run.strFailure, "");
    EXPECT_EQ(run.nResult, IDOK);
    EXPECT_EQ(dlg.m_strText, u"Hello Wörld");
    // The entry chosen earlier is gone, so typing replaces the content of a field instead of
    // adding to it. The control can still be read after the dialog has closed.
    EXPECT_EQ(dlg.GetDlgItem<QComboBox>(11)->currentText(), "mailto:");
    EXPECT_EQ(dlg.m_strInner, u"inner name");
    EXPECT_EQ(dlg.m_nAnswer, IDNO);
}

TEST(ActionPlayer, KeysRightAfterADialogOpensAllArrive)
{
    COuterDlg dlg;
    // No action between the click and the keys waits for the inner dialog. A key that is lost or
    // goes to the outer dialog would be missing from m_strInner.
    const CRun run = RunModal(dlg, "click 20\nkey x\nkey y\nkey Return\nclick 1\n");
    EXPECT_EQ(run.strFailure, "");
    EXPECT_EQ(dlg.m_strInner, u"xy");
}

TEST(ActionPlayer, TextTypedIntoADialogJustShownWaitsUntilTheDialogHasTheKeyboard)
{
    // Shown, the dialog's window counts as active through its owner at once, while the application
    // still gives the keyboard to the owner's field until the window system's activation arrives.
    QWidget owner;
    auto* pOwnerField = new QLineEdit(&owner);
    owner.show();
    ASSERT_TRUE(QTest::qWaitFor([&owner] { return QApplication::activeWindow() == &owner; }));
    // Declared after its owner so that it is destroyed first; otherwise the owner would try to
    // delete a child that lives on the stack.
    QDialog dialog(&owner);
    auto* pField = new QLineEdit(&dialog);
    dialog.show();
    // The test means something only while the keyboard is still with the owner, so it stops here
    // if the focus has already moved.
    ASSERT_EQ(QApplication::focusWidget(), pOwnerField);
    TypeText(dialog, "typed");
    EXPECT_EQ(pField->text(), "typed");
    EXPECT_EQ(pOwnerField->text(), "");
}

TEST(ActionPlayer, TypePutsEveryCharacterIntoTheFieldAsText)
{
    // Sent as key presses, some of these characters would act as commands: a tab would move the
    // focus and a backspace would delete.
    const QString texts[] = {
        QStringLiteral("a\u0001b"),
        QStringLiteral("\u007F"),
        QStringLiteral("before\u001Bafter"),  // Escape is text here, and closes nothing
        QStringLiteral("tab\there\rand\u0008back"),
        QStringLiteral("emoji \U0001F600 and \u00E9"),
    };
    for (const QString& strText : texts) {
        COuterDlg dlg;
        // The first click 1 closes the inner dialog and the second the outer one, since a control
        // number is looked up in the window on top.
        const CRun run = RunModal(dlg, ("click 20\ntype 30 " + strText.toStdString() + "\nclick 1\nclick 1\n").c_str());
        EXPECT_EQ(run.strFailure, "") << strText.toStdString();
        EXPECT_EQ(run.nResult, IDOK);
        EXPECT_EQ(dlg.m_strInner, strText.toStdU16String());
    }
}

TEST(ActionPlayer, AScriptThatEndsWithWindowsOpenCancelsThem)
{
    COuterDlg dlg;
    // Both windows are still open when the script runs out. Cancelling the inner one discards the
    // typed text, and the outer one then returns IDCANCEL; an unfinished dialog is not itself a
    // failure.
    const CRun run = RunModal(dlg, "click 20\ntype 30 never kept\n");
    EXPECT_EQ(run.strFailure, "");
    EXPECT_EQ(run.nResult, IDCANCEL);
    EXPECT_EQ(dlg.m_strInner, u"");
}

TEST(ActionPlayer, AnActionThatCannotBeDoneStopsTheRunNamingItsLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"click 999", "script line 1: the window \"Outer\" has no control 999"},
        {"click 22", "script line 1: control 22 is disabled"},
        {"\ntype 10 abc\nexpect 10 abd", "script line 3: control 10 shows \"abc\", not \"abd\""},
        {"select Menu / Blog / Sub Menu 2",
         "script line 1: no tree entry \"Menu / Blog / Sub Menu 2\": \"Blog\" has no entry \"Sub Menu 2\""},
        {"expect-tree Menu", "script line 1: the tree is \"Menu\\n  Home\\n  Blog\\n    Sub Menu 1\""},
        {"click 20\nexpect-window Outer", "script line 2: the active window is \"Inner\", not \"Outer\""},
        {"click 20\nanswer Yes", "script line 2: the window \"Inner\" on top is no message box"},
        {"click 21\nanswer Maybe", "script line 2: the message box has no button \"Maybe\", only \"Yes\", \"No\""},
        {"choose 12 oblique", "script line 1: control 12 has no entry \"oblique\""},
        {"page General", "script line 1: the window \"Outer\" has no pages"},
        {"type 20 x", "script line 1: control 20 takes no typing"},
        {"click 23", "script line 1: control 23 lies outside its window"},
        {"click 24", "script line 1: control 24 is covered by another control"},
    };
    for (const auto& [szScript, szFailure] : cases) {
        COuterDlg dlg;
        const CRun run = RunModal(dlg, szScript);
        EXPECT_EQ(run.strFailure.toStdString(), szFailure);
        EXPECT_EQ(run.nResult, IDCANCEL) << szScript;  // every window cancelled, the message box too
    }
}

TEST(ActionPlayer, ActionsLeftWhenTheWindowHasClosedAreReported)
{
    COuterDlg dlg;
    // Control 2 is Cancel, so the window is gone before the second action gets its turn, and that
    // action is reported instead of being dropped silently.
    const CRun run = RunModal(dlg, "click 2\nclick 1\n");
    EXPECT_EQ(run.nResult, IDCANCEL);
    EXPECT_EQ(run.strFailure, "script line 2: no window is open");
}

TEST(ActionPlayer, DoubleClickAndDragUseTheMouseOnTheEntries)
{
    COuterDlg dlg;
    const CRun run = RunModal(dlg, "double-click 13 Menu / Home\ndrag Menu / Home -> Menu / Blog\n");
    EXPECT_EQ(run.strFailure, "");
    EXPECT_EQ(dlg.m_nDoubleClicks, 1);
    auto* pTree = dlg.GetDlgItem<QTreeWidget>(13);
    const QPoint ptHome = pTree->visualItemRect(pTree->topLevelItem(0)->child(0)).center();
    const QPoint ptBlog = pTree->visualItemRect(pTree->topLevelItem(0)->child(1)).center();
    const auto& events = dlg.m_MouseLog.m_Events;
    ASSERT_GE(events.size(), 3u);
    // The drag: a press on Home, moves with the button held, the release on Blog.
    auto press = std::find_if(events.rbegin(), events.rend(),
                              [](const auto& event) { return event.first == QEvent::MouseButtonPress; });
    // Searched from the back because the double-click left an earlier press in the log. The check
    // also guards the dereference that follows.
    ASSERT_NE(press, events.rend());
    EXPECT_EQ(press->second, ptHome);
    EXPECT_EQ(events.back(), std::make_pair(QEvent::MouseButtonRelease, ptBlog));
    // Counts over the whole log, so the double-click must not add any moves to the six of the
    // drag.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const auto& event) { return event.first == QEvent::MouseMove; }),
              6);
    EXPECT_EQ(dlg.m_MouseLog.m_nButtonsWhileMoving, Qt::LeftButton);
}

TEST(ActionPlayer, ADropTargetOutOfViewCannotBeReached)
{
    COuterDlg dlg;
    // Creates the controls ahead of DoModal so that entries can be added first; the modal run then
    // works on this same tree.
    dlg.Create();
    auto* pTree = dlg.GetDlgItem<QTreeWidget>(13);
    // Sixty more entries do not fit into the tree, which leaves the last one scrolled out of
    // sight.
    for (int i = 0; i < 60; ++i)
        new QTreeWidgetItem(pTree->topLevelItem(0), QStringList{QStringLiteral("Item %1").arg(i)});
    const CRun run = RunModal(dlg, "drag Menu / Home -> Menu / Item 59\n");
    EXPECT_EQ(run.strFailure, "script line 1: the drop target \"Menu / Item 59\" is not in view");
}

TEST(ActionPlayer, PagesPicturesAndKeys)
{
    // Both pages use control number 40, so a script reaches the right field only when the number
    // is looked up in the page on show.
    class CPage : public CPropertyPage {
    public:
        explicit CPage(std::u16string_view strCaption) : CPropertyPage(500, strCaption) { SetTemplateSize(120, 60); }

    protected:
        void CreateControls() override { CDialogTemplate(*this).Add<QLineEdit>(40, 7, 7, 100, 14); }
    };
    CPropertySheet sheet(u"Sheet");
    // The ampersand marks the shortcut letter; the script names the page without it.
    CPage general(u"&General");
    CPage style(u"Style");
    sheet.AddPage(&general);
    sheet.AddPage(&style);
    const QString strPicture = QDir::temp().filePath("vantra-player-sheet.png");
    // A picture left from an earlier run could otherwise pass for the one this run writes.
    QFile::remove(strPicture);
    // Home puts the cursor before abc and Delete removes the a, leaving bc. Going back to General
    // before Escape is what makes the active index 0 below.
    CActionPlayer player(Script(("page Style\ntype 40 abc\nkey Home Delete\nexpect 40 bc\npicture " +
                                 strPicture.toStdString() + "\npage General\nexpect-window Sheet\nkey Escape\n")
                                    .c_str()));
    player.Start();
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(player.Conclude(), "");
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_TRUE(style.IsCreated());
    const QImage picture(strPicture);
    // A file that is missing or unreadable loads as a null image of size 0 by 0, so this also
    // proves that the picture was written.
    EXPECT_EQ(picture.size(), sheet.size());
}

TEST(ActionPlayer, RunDrivesAWindowWithoutAModalLoop)
{
    COuterDlg dlg;
    dlg.Create();
    dlg.show();
    CActionPlayer player(Script("type 10 shown\nexpect-window Outer\n"));
    // Run plays the whole script and returns the failure text itself, so neither Start nor
    // Conclude is needed.
    EXPECT_EQ(player.Run(), "");
    EXPECT_EQ(dlg.GetDlgItem<QLineEdit>(10)->text(), "shown");
    EXPECT_TRUE(dlg.isVisible());  // not modal: left open
}

}  // namespace
