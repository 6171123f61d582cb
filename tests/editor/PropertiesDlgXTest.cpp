// The menu items page on a real desktop (Xvfb, openbox, xcb), every click and key a real X event:
// Escape during a drag, Enter on an entry, and undo after a paste through the X clipboard. The
// pictures they leave (the drop line under the dragged entry, the discard question in its frame)
// are for a reviewer.
#include "editor/AddChildItemDlg.h"
#include "editor/DiscardQuestion.h"
#include "editor/MenuClipboard.h"
#include "editor/PropertiesDlg.h"
#include "boundary/DialogControls.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "platform/qtwidgets/PropertySheet.h"
#include "tests/editor/EditorWidgetSupport.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestMenus.h"
#include "tests/support/XInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <functional>

namespace {

const char* const g_pszSample = "A\nB+\n  B1+\n    B1a\n  B2\nC\n";

// X events arrive when the server and the scheduler let them: each check waits for its state a while
// rather than a fixed time, so that a busy machine makes the test slower, not wrong.
bool WaitUntil(const std::function<bool()>& isReached)
{
    return QTest::qWaitFor(isReached, 10000);
}

// The window manager may be busy, or refuse a window that asks for the focus itself, as it refuses
// focus stealing: the window asks again, and then the pointer clicks its margin, as a person would.
bool BecomesActive(QWidget& window)
{
    for (int nTry = 0; nTry < 10; ++nTry) {
        if (nTry % 2 == 0)
            window.activateWindow();
        else
            XClickAt(window.mapToGlobal(QPoint(3, 3)));
        if (QTest::qWaitForWindowActive(&window, 2000))
            return true;
    }
    return false;
}

class PropertiesDlgOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_page.m_MenuItems = {MakeItem(u"A"),
                              MakeItem(u"B", u"", u"", u"",
                                       {MakeItem(u"B1", u"", u"", u"", {MakeItem(u"B1a")}), MakeItem(u"B2")}),
                              MakeItem(u"C")};
        m_page.m_pSiteStructure = &m_site;
        m_sheet.AddPage(&m_page);
        m_sheet.Create();
        m_sheet.move(40, 40);
        m_sheet.show();
        ASSERT_TRUE(BecomesActive(m_sheet));
        m_pTree = m_page.findChild<QTreeWidget*>(QString::number(GeneralPage::Tree));
        ASSERT_NE(m_pTree, nullptr);
    }

    // The middle of an entry's row on the screen; dy moves it up or down within the row.
    QPoint OnScreen(const QString& strPath, int dy = 0) const
    {
        const QRect rcEntry = m_pTree->visualItemRect(EntryAt(*m_pTree, strPath));
        return m_pTree->viewport()->mapToGlobal(QPoint(rcEntry.left() + 30, rcEntry.center().y() + dy));
    }
    int RowHeight() const { return m_pTree->visualItemRect(EntryAt(*m_pTree, QString())).height(); }
    QString Selected() const
    {
        const QList<QTreeWidgetItem*> selected = m_pTree->selectedItems();
        return selected.isEmpty() ? QString() : selected.front()->text(0);
    }
    // The whole screen: window frames and the drag picture, which is a window of its own.
    static QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

    CTempConfigHome m_home;
    CXmlDocument m_site;
    CPropertiesDlg m_page;
    CPropertySheet m_sheet{u"Vantra Menu"};
    QTreeWidget* m_pTree = nullptr;
};

}  // namespace

TEST_F(PropertiesDlgOnX, EscapeDuringADragEndsOnlyTheDrag)
{
    const auto dragging = [] { return QApplication::overrideCursor() != nullptr; };
    XMoveTo(OnScreen(QStringLiteral("A")));
    XButtonDown();
    // Onto the line between B2 and C: the line shows, and the drag picture leaves the row free.
    const QPoint ptBetween = OnScreen(QStringLiteral("C"), -RowHeight() / 2 + 1);
    XMoveAlong(OnScreen(QStringLiteral("A")), ptBetween);
    ASSERT_TRUE(WaitUntil(dragging));
    QTest::qWait(200);  // the last moves drawn
    const QRect rcSheet = m_sheet.frameGeometry();
    EXPECT_TRUE(SavePicture(Screen().copy(rcSheet.adjusted(-10, -10, 60, 60)),
                            QStringLiteral("CPropertiesDlg-drop-line-on-X")));
    XKey(QStringLiteral("Escape"));
    EXPECT_TRUE(WaitUntil([&] { return !dragging(); }));
    EXPECT_TRUE(m_sheet.isVisible());
    XButtonUp();
    QTest::qWait(300);  // time for a drop, had there still been a drag
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);
    EXPECT_TRUE(m_sheet.isVisible());

    // The same drag let go there inserts A between B2 and C.
    const char* const pszDropped = "B+\n  B1+\n    B1a\n  B2\nA\nC\n";
    XMoveTo(OnScreen(QStringLiteral("A")));
    XButtonDown();
    XMoveAlong(OnScreen(QStringLiteral("A")), ptBetween);
    ASSERT_TRUE(WaitUntil(dragging));
    XButtonUp();
    EXPECT_TRUE(WaitUntil([&] { return TreeText(*m_pTree) == pszDropped; })) << TreeText(*m_pTree);
    // Escape with no drag is the sheet's Cancel, which asks first now that there is a change.
    QueueMessageBoxAnswer(g_nKeepEditingAnswer);
    XKey(QStringLiteral("Escape"));
    std::vector<std::u16string> asked;
    EXPECT_TRUE(WaitUntil([&] {
        for (std::u16string& strText : TakeAnsweredMessageBoxes())
            asked.push_back(std::move(strText));
        return !asked.empty();
    }));
    EXPECT_EQ(asked, std::vector<std::u16string>{g_szDiscardQuestion});
    EXPECT_TRUE(m_sheet.isVisible());
}

TEST_F(PropertiesDlgOnX, EnterOnAnEntryEditsItAndLeavesTheSheetOpen)
{
    XClickAt(OnScreen(QStringLiteral("B/B1")));
    ASSERT_TRUE(WaitUntil([&] { return Selected() == QStringLiteral("B1"); }));
    QString strEdited;
    WhenModal<CAddChildItemDlg>([&](CAddChildItemDlg& dlg) {
        strEdited = ToQString(dlg.m_strText) + (dlg.m_bAddMode ? QStringLiteral(" (add)") : QString());
        BecomesActive(dlg);
        auto* pCaption = dlg.findChild<QLineEdit*>(QString::number(ItemDialog::Text));
        WaitUntil([&] { return pCaption->hasFocus(); });
        XKey(QStringLiteral("ctrl+a"));
        XDo({QStringLiteral("type"), QStringLiteral("Renamed")});
        WaitUntil([&] { return pCaption->text() == QStringLiteral("Renamed"); });
        XKey(QStringLiteral("Return"));
    });
    XKey(QStringLiteral("Return"));
    const char* const pszRenamed = "A\nB+\n  Renamed+\n    B1a\n  B2\nC\n";
    EXPECT_TRUE(WaitUntil([&] { return TreeText(*m_pTree) == pszRenamed; })) << TreeText(*m_pTree);
    EXPECT_EQ(strEdited, QStringLiteral("B1"));
    EXPECT_TRUE(m_sheet.isVisible());
    ASSERT_TRUE(BecomesActive(m_sheet));
    XKey(QStringLiteral("ctrl+z"));
    EXPECT_TRUE(WaitUntil([&] { return TreeText(*m_pTree) == g_pszSample; })) << TreeText(*m_pTree);
}

TEST_F(PropertiesDlgOnX, UndoAfterAPasteGivesBackTheMenuAsItWas)
{
    const auto treeBecomes = [this](const std::string& strExpected) {
        return WaitUntil([&] { return TreeText(*m_pTree) == strExpected; });
    };
    XClickAt(OnScreen(QStringLiteral("A")));
    ASSERT_TRUE(WaitUntil([&] { return Selected() == QStringLiteral("A"); }));
    XKey(QStringLiteral("ctrl+c"));
    ASSERT_TRUE(WaitUntil(&ClipboardHasMenu));
    XClickAt(OnScreen(QStringLiteral("B")));
    ASSERT_TRUE(WaitUntil([&] { return Selected() == QStringLiteral("B"); }));
    XKey(QStringLiteral("Delete"));
    ASSERT_TRUE(treeBecomes("A\nC\n")) << TreeText(*m_pTree);
    XKey(QStringLiteral("ctrl+Up"));
    const std::string strBefore = "C\nA\n";
    ASSERT_TRUE(treeBecomes(strBefore)) << TreeText(*m_pTree);
    XKey(QStringLiteral("ctrl+v"));
    EXPECT_TRUE(treeBecomes(g_pszSample)) << TreeText(*m_pTree);
    XKey(QStringLiteral("ctrl+z"));
    EXPECT_TRUE(treeBecomes(strBefore)) << TreeText(*m_pTree);
    XKey(QStringLiteral("ctrl+shift+z"));
    EXPECT_TRUE(treeBecomes(g_pszSample)) << TreeText(*m_pTree);
}

TEST_F(PropertiesDlgOnX, TheDiscardQuestionKeepsTheSheetOpenUntilAnswered)
{
    XClickAt(OnScreen(QStringLiteral("C")));
    ASSERT_TRUE(WaitUntil([&] { return Selected() == QStringLiteral("C"); }));
    XKey(QStringLiteral("Delete"));
    const char* const pszDeleted = "A\nB+\n  B1+\n    B1a\n  B2\n";
    ASSERT_TRUE(WaitUntil([&] { return TreeText(*m_pTree) == pszDeleted; }));
    bool bAsked = false;
    WhenModal<QMessageBox>([&](QMessageBox& box) {
        bAsked = box.text() == ToQString(g_szDiscardQuestion);
        BecomesActive(box);
        QTest::qWait(300);  // the frame drawn by the window manager
        EXPECT_TRUE(SavePicture(Screen().copy(box.frameGeometry().adjusted(-10, -10, 10, 10)),
                                QStringLiteral("discard-question")));
        for (QAbstractButton* pButton : box.buttons())
            if (pButton->text() == QStringLiteral("Keep editing"))
                XClickAt(pButton->mapToGlobal(pButton->rect().center()));
    });
    XClickAt(m_sheet.findChild<QPushButton*>(QStringLiteral("2"))->mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(WaitUntil([&] { return bAsked && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
    QTest::qWait(200);
    EXPECT_TRUE(m_sheet.isVisible());
    EXPECT_EQ(TreeText(*m_pTree), pszDeleted);
}
