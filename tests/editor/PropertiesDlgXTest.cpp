// The menu items page on a real desktop (Xvfb, openbox, xcb), every click and key a real X event:
// Escape during a drag, Enter on an entry, and undo after a paste through the X clipboard. The
// pictures they leave (the drop line under the dragged entry, the discard question in its frame)
// are for a reviewer.
#include "AddChildItemDlg.h"
#include "DiscardQuestion.h"
#include "EditorWidgetSupport.h"
#include "MenuClipboard.h"
#include "NativeDialogs.h"
#include "PropertiesDlg.h"
#include "PropertySheet.h"
#include "support/Pictures.h"
#include "support/TempConfigHome.h"
#include "support/TestMenus.h"
#include "support/XInput.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

const char* const g_pszSample = "A\nB+\n  B1+\n    B1a\n  B2\nC\n";

class PropertiesDlgOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_page.m_MenuItems = {MakeItem(u"A"),
                              MakeItem(u"B", u"", u"", u"", {MakeItem(u"B1", u"", u"", u"", {MakeItem(u"B1a")}), MakeItem(u"B2")}),
                              MakeItem(u"C")};
        m_page.m_pSiteStructure = &m_site;
        m_sheet.AddPage(&m_page);
        m_sheet.Create();
        m_sheet.move(40, 40);
        m_sheet.show();
        m_sheet.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_sheet));
        m_pTree = m_page.findChild<QTreeWidget*>(QStringLiteral("345"));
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
    XMoveTo(OnScreen(QStringLiteral("A")));
    XButtonDown();
    // Onto the line between B2 and C: the line shows, and the drag picture leaves the row free.
    const QPoint ptBetween = OnScreen(QStringLiteral("C"), -RowHeight() / 2 + 1);
    XMoveAlong(OnScreen(QStringLiteral("A")), ptBetween);
    const QRect rcSheet = m_sheet.frameGeometry();
    EXPECT_TRUE(SavePicture(Screen().copy(rcSheet.adjusted(-10, -10, 60, 60)), QStringLiteral("CPropertiesDlg-drop-line-on-X")));
    XKey(QStringLiteral("Escape"));
    EXPECT_TRUE(m_sheet.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    XButtonUp();
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);

    // The same drag let go there inserts A between B2 and C.
    XMoveTo(OnScreen(QStringLiteral("A")));
    XButtonDown();
    XMoveAlong(OnScreen(QStringLiteral("A")), ptBetween);
    XButtonUp();
    EXPECT_EQ(TreeText(*m_pTree), "B+\n  B1+\n    B1a\n  B2\nA\nC\n");
    // Escape with no drag is the sheet's Cancel, which asks first now that there is a change.
    QueueMessageBoxAnswer(g_nKeepEditingAnswer);
    XKey(QStringLiteral("Escape"));
    EXPECT_EQ(TakeAnsweredMessageBoxes(), std::vector<std::u16string>{g_szDiscardQuestion});
    EXPECT_TRUE(m_sheet.isVisible());
}

TEST_F(PropertiesDlgOnX, EnterOnAnEntryEditsItAndLeavesTheSheetOpen)
{
    XClickAt(OnScreen(QStringLiteral("B/B1")));
    ASSERT_EQ(Selected(), QStringLiteral("B1"));
    QString strEdited;
    WhenModal<CAddChildItemDlg>([&](CAddChildItemDlg& dlg) {
        strEdited = ToQString(dlg.m_strText) + (dlg.m_bAddMode ? QStringLiteral(" (add)") : QString());
        XKey(QStringLiteral("ctrl+a"));
        QTest::qWait(50);
        XDo({QStringLiteral("type"), QStringLiteral("Renamed")});
        XKey(QStringLiteral("Return"));
    });
    XKey(QStringLiteral("Return"));
    QTest::qWait(200);
    EXPECT_EQ(strEdited, QStringLiteral("B1"));
    EXPECT_TRUE(m_sheet.isVisible());
    EXPECT_EQ(TreeText(*m_pTree), "A\nB+\n  Renamed+\n    B1a\n  B2\nC\n");
    XKey(QStringLiteral("ctrl+z"));
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);
}

TEST_F(PropertiesDlgOnX, UndoAfterAPasteGivesBackTheMenuAsItWas)
{
    XClickAt(OnScreen(QStringLiteral("A")));
    XKey(QStringLiteral("ctrl+c"));
    ASSERT_TRUE(ClipboardHasMenu());
    XClickAt(OnScreen(QStringLiteral("B")));
    XKey(QStringLiteral("Delete"));
    XKey(QStringLiteral("ctrl+Up"));
    const std::string strBefore = TreeText(*m_pTree);
    ASSERT_EQ(strBefore, "C\nA\n");
    XKey(QStringLiteral("ctrl+v"));
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);
    XKey(QStringLiteral("ctrl+z"));
    EXPECT_EQ(TreeText(*m_pTree), strBefore);
    XKey(QStringLiteral("ctrl+shift+z"));
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);
}

TEST_F(PropertiesDlgOnX, TheDiscardQuestionKeepsTheSheetOpenUntilAnswered)
{
    XClickAt(OnScreen(QStringLiteral("C")));
    XKey(QStringLiteral("Delete"));
    bool bAsked = false;
    WhenModal<QMessageBox>([&](QMessageBox& box) {
        bAsked = box.text() == ToQString(g_szDiscardQuestion);
        QTest::qWait(300);  // the frame drawn by the window manager
        EXPECT_TRUE(SavePicture(Screen().copy(box.frameGeometry().adjusted(-10, -10, 10, 10)),
                                QStringLiteral("discard-question")));
        for (QAbstractButton* pButton : box.buttons())
            if (pButton->text() == QStringLiteral("Keep editing"))
                XClickAt(pButton->mapToGlobal(pButton->rect().center()));
    });
    XClickAt(m_sheet.findChild<QPushButton*>(QStringLiteral("2"))->mapToGlobal(QPoint(10, 10)));
    QTest::qWait(200);
    EXPECT_TRUE(bAsked);
    EXPECT_TRUE(m_sheet.isVisible());
    EXPECT_EQ(TreeText(*m_pTree), "A\nB+\n  B1+\n    B1a\n  B2\n");
}
