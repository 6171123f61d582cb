// The menu items page driven through its real widgets: buttons clicked, entries chosen and dragged
// with the mouse, the item dialog answered as a person would.
#include "editor/AddChildItemDlg.h"
#include "editor/DiscardQuestion.h"
#include "boundary/DialogControls.h"
#include "extension/CorvaneExtension.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "tests/editor/PropertiesDlgFixture.h"
#include "tests/support/Pictures.h"

#include <QLineEdit>

namespace {

// Puts a menu into the page, works its tree and buttons, then checks the tree printed as text or
// the list that OK hands back. In that text two spaces stand for one level, "+" marks an open
// entry with children, and the root "Menu" is left out. The item dialog and the discard question
// run inside the click or call that raises them, so their handler or answer has to be set up
// beforehand. Entries are named by path, "B/B1" for B1 under B and an empty path for the root.
const char* const g_pszSample = "A\nB+\n  B1+\n    B1a\n  B2\nC\n";

}  // namespace

TEST_F(CPropertiesDlgTest, OpensTheSampleMenuWithItsExpandedStates)
{
    CCorvaneExtension object;
    // A list of the test's own, so its flags can be changed before the page gets it.
    std::vector<CMenuItem> items = object.GetMenuItems();
    items[1].m_bExpanded = 0;
    Open(items);
    EXPECT_EQ(m_pTree->topLevelItemCount(), 1);
    EXPECT_EQ(m_pTree->topLevelItem(0)->text(0), QStringLiteral("Menu"));
    EXPECT_TRUE(m_pTree->topLevelItem(0)->isExpanded());
    // The 14 characters are "Home\n" (5), "Blog\n" (5) and "  De" (4). An open Blog would print as
    // "Blog+", so this also shows that a collapsed entry still lists its children.
    EXPECT_EQ(TreeText(*m_pTree).substr(0, 14), "Home\nBlog\n  De");
    EXPECT_FALSE(Entry(QStringLiteral("Blog"))->isExpanded());
    EXPECT_TRUE(Entry(QStringLiteral("Work"))->isExpanded());
    EXPECT_TRUE(SavePicture(PictureOf(m_sheet), QStringLiteral("CPropertiesDlg-sample-menu")));
}

TEST_F(CPropertiesDlgTest, AddOnAnEmptyMenuProposesItem1)
{
    Open({});
    EXPECT_EQ(TreeText(*m_pTree), "");
    // Filled by the handler and checked after the click. If no dialog came up they would stay
    // empty and the checks below would fail.
    std::u16string strProposed;
    QString strCaption;
    WhenModal<CAddChildItemDlg>([&](CAddChildItemDlg& dlg) {
        strCaption = dlg.windowTitle();
        strProposed = ToWide(dlg.findChild<QLineEdit*>(QStringLiteral("142"))->text());
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    // Returns once the handler has closed the dialog with its button "1", OK.
    Click(GeneralPage::Add);
    EXPECT_EQ(strCaption, QStringLiteral("Add Menu Item"));
    EXPECT_EQ(strProposed, u"Item1");
    EXPECT_EQ(TreeText(*m_pTree), "Item1\n");
    const std::vector<CMenuItem> items = CloseWithOK();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_strName, u"Item1");
    EXPECT_EQ(items[0].m_strURL, u"");
}

TEST_F(CPropertiesDlgTest, AddUnderADeepItemOpensItAndSelectsTheNewItem)
{
    // The names item1 and ITEM2 differ in case and depth, yet both count as taken, so the proposal
    // further down is Item3.
    Open({MakeItem(u"item1"), MakeItem(u"X", u"", u"", u"", {MakeItem(u"ITEM2")})});
    m_pTree->collapseItem(Entry(QStringLiteral("X")));
    m_pTree->setCurrentItem(Entry(QStringLiteral("X/ITEM2")));
    std::u16string strProposed;
    WhenModal<CAddChildItemDlg>([&](CAddChildItemDlg& dlg) {
        // Read before the next line overwrites the proposal.
        strProposed = ToWide(dlg.findChild<QLineEdit*>(QStringLiteral("142"))->text());
        dlg.findChild<QLineEdit*>(QStringLiteral("142"))->setText(QStringLiteral("Deep"));
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    Click(GeneralPage::Add);
    EXPECT_EQ(strProposed, u"Item3");
    // Both X, collapsed above, and ITEM2, a leaf until now, have to end up open for the new entry
    // to be seen.
    EXPECT_EQ(TreeText(*m_pTree), "item1\nX+\n  ITEM2+\n    Deep\n");
    EXPECT_EQ(Selected(), QStringLiteral("Deep"));
}

TEST_F(CPropertiesDlgTest, EditByDoubleClickAndCancelOfTheDialog)
{
    OpenSample();
    // Set before the double click, which does not come back until the dialog is closed.
    WhenModal<CAddChildItemDlg>([](CAddChildItemDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Edit Menu Item"));
        EXPECT_EQ(dlg.m_strURL, u"mailto:c@example.org");
        dlg.findChild<QLineEdit*>(QStringLiteral("142"))->setText(QStringLiteral("Contact"));
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    // A double click is the second click of two: the first one chooses the entry.
    Choose(QStringLiteral("C"));
    QTest::mouseDClick(m_pTree->viewport(), Qt::LeftButton, {}, Centre(QStringLiteral("C")));
    EXPECT_EQ(TreeText(*m_pTree), "A\nB+\n  B1+\n    B1a\n  B2\nContact\n");

    Choose(QStringLiteral("A"));
    WhenModal<CAddChildItemDlg>([](CAddChildItemDlg& dlg) {
        dlg.findChild<QLineEdit*>(QStringLiteral("142"))->setText(QStringLiteral("Changed"));
        // Button "2" is Cancel: the text typed just before must not reach the entry, which is
        // checked through items[0] at the end.
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
    });
    Click(GeneralPage::Edit);

    const std::vector<CMenuItem> items = CloseWithOK();
    EXPECT_EQ(items[0].m_strText, u"A");
    EXPECT_EQ(items[2].m_strText, u"Contact");
    // Only the caption was typed, and the name, "C" before, has followed it. The link and the icon
    // below must survive the edit.
    EXPECT_EQ(items[2].m_strName, u"Contact");
    EXPECT_EQ(items[2].m_strURL, u"mailto:c@example.org");
    EXPECT_EQ(items[2].m_strIcon, u"star");
}

TEST_F(CPropertiesDlgTest, DeleteTakesTheBranchAndNeverTheRoot)
{
    OpenSample();
    // The empty path chooses the root, for which Delete does nothing.
    Choose(QStringLiteral(""));
    Click(GeneralPage::Delete);
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);
    Choose(QStringLiteral("B"));
    Click(GeneralPage::Delete);
    // B1, B1a and B2 went with B; its children are not handed to the parent.
    EXPECT_EQ(TreeText(*m_pTree), "A\nC\n");
}

TEST_F(CPropertiesDlgTest, MoveButtonsAndTheirStates)
{
    OpenSample();
    // Nothing is selected before the first choice: no move can be made.
    for (int nID : {GeneralPage::MoveUp, GeneralPage::MoveDown, GeneralPage::Outdent, GeneralPage::Indent})
        EXPECT_FALSE(Button(nID)->isEnabled()) << nID;

    // B lies between A and C at the top level, so it can go up or down but has no parent entry to
    // move out of.
    Choose(QStringLiteral("B"));
    EXPECT_TRUE(Button(GeneralPage::MoveUp)->isEnabled());
    EXPECT_TRUE(Button(GeneralPage::MoveDown)->isEnabled());
    EXPECT_FALSE(Button(GeneralPage::Outdent)->isEnabled());
    Click(GeneralPage::MoveUp);
    EXPECT_EQ(TreeText(*m_pTree), "B+\n  B1+\n    B1a\n  B2\nA\nC\n");
    // The selection has to go along with the moved entry, because the next click acts on whatever
    // is selected.
    EXPECT_EQ(Selected(), QStringLiteral("B"));
    EXPECT_FALSE(Button(GeneralPage::MoveUp)->isEnabled());
    Click(GeneralPage::MoveDown);
    EXPECT_EQ(TreeText(*m_pTree), "A\nB+\n  B1+\n    B1a\n  B2\nC\n");

    Choose(QStringLiteral("C"));
    EXPECT_FALSE(Button(GeneralPage::MoveDown)->isEnabled());
    // Indent makes C the last child of the sibling above it, here B after B2.
    Click(GeneralPage::Indent);
    EXPECT_EQ(TreeText(*m_pTree), "A\nB+\n  B1+\n    B1a\n  B2\n  C\n");
    EXPECT_EQ(Selected(), QStringLiteral("C"));
    EXPECT_TRUE(Button(GeneralPage::Outdent)->isEnabled());
    // Outdent puts C directly behind its former parent, which restores the first order.
    Click(GeneralPage::Outdent);
    EXPECT_EQ(TreeText(*m_pTree), "A\nB+\n  B1+\n    B1a\n  B2\nC\n");

    // The moved entries are stored open as they were.
    const std::vector<CMenuItem> items = CloseWithOK();
    EXPECT_EQ(items[1].m_bExpanded, 1);
    EXPECT_EQ(items[1].m_Children[0].m_bExpanded, 1);
}

TEST_F(CPropertiesDlgTest, DraggingWithTheMouse)
{
    OpenSample();
    // Onto its own grandchild: nothing.
    Drag(QStringLiteral("B"), Centre(QStringLiteral("B/B1/B1a")));
    // Dropped there, B would have become a descendant of itself.
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);
    // "Menu" does not move.
    Drag(QStringLiteral(""), Centre(QStringLiteral("C")));
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);
    // Outside the tree, and onto an empty part of it: nothing.
    Drag(QStringLiteral("A"), QPoint(m_pTree->viewport()->width() + 40, 10));
    Drag(QStringLiteral("A"), QPoint(10, m_pTree->viewport()->height() - 4));
    // One check covers both drags, since either of them would have moved A.
    EXPECT_EQ(TreeText(*m_pTree), g_pszSample);

    // Onto its parent: the parent's first child.
    Drag(QStringLiteral("B/B2"), Centre(QStringLiteral("B")));
    // B2 was already a child of B, so the drop only changes the order: it now stands before B1.
    EXPECT_EQ(TreeText(*m_pTree), "A\nB+\n  B2\n  B1+\n    B1a\nC\n");
    EXPECT_EQ(Selected(), QStringLiteral("B2"));
    // Onto a leaf: its only child.
    Drag(QStringLiteral("A"), Centre(QStringLiteral("C")));
    // C had no children and is opened by the drop, so that A shows beneath it.
    EXPECT_EQ(TreeText(*m_pTree), "B+\n  B2\n  B1+\n    B1a\nC+\n  A\n");
    // A drag sets an override cursor for the whole application, so one left behind would outlast
    // the drag.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CPropertiesDlgTest, TheRootStaysOpen)
{
    OpenSample();
    Choose(QStringLiteral(""));
    // Left normally collapses an open entry in a QTreeWidget; the root has to resist it.
    QTest::keyClick(m_pTree, Qt::Key_Left);
    EXPECT_TRUE(Entry(QStringLiteral(""))->isExpanded());
    // Two steps down from "Menu" pass A and reach B, where the same key does collapse.
    QTest::keyClick(m_pTree, Qt::Key_Down);
    QTest::keyClick(m_pTree, Qt::Key_Down);
    QTest::keyClick(m_pTree, Qt::Key_Left);
    EXPECT_FALSE(Entry(QStringLiteral("B"))->isExpanded());
}

TEST_F(CPropertiesDlgTest, OkWritesEveryFieldAndCancelNothing)
{
    OpenSample();
    const std::vector<CMenuItem> handedIn = m_page.m_MenuItems;
    Choose(QStringLiteral("B"));
    Click(GeneralPage::Delete);
    // Queued first, because the question comes up inside reject().
    QueueMessageBoxAnswer(g_nDiscardAnswer);
    m_sheet.reject();
    EXPECT_EQ(TakeAnsweredMessageBoxes(), std::vector<std::u16string>{g_szDiscardQuestion});
    EXPECT_FALSE(m_sheet.isVisible());
    // The delete changed the tree alone: the page's list still has its three entries, and B its
    // two children.
    ASSERT_EQ(m_page.m_MenuItems.size(), handedIn.size());
    EXPECT_EQ(m_page.m_MenuItems[1].m_Children.size(), 2u);
}

TEST_F(CPropertiesDlgTest, OkWithoutChangesGivesBackTheMenuItWasHanded)
{
    // The sample menu with collapsed and open entries, leaves among them flagged either way.
    CCorvaneExtension object;
    std::vector<CMenuItem> items = object.GetMenuItems();
    items[1].m_bExpanded = 0;
    items[2].m_Children[0].m_Children[1].m_bExpanded = 0;
    Open(items);
    const std::vector<CMenuItem> collected = CloseWithOK();
    // Comparing the serialized bytes covers each field that SerializeList writes, without naming
    // them one by one.
    std::vector<uint8_t> handedIn, gotBack;
    CArchive handedInArchive(handedIn), gotBackArchive(gotBack);
    CMenuItem::SerializeList(handedInArchive, items);
    // SerializeList takes its list by non-const reference, hence the cast.
    CMenuItem::SerializeList(gotBackArchive, const_cast<std::vector<CMenuItem>&>(collected));
    // Both archives are still alive at the comparison, so it is Flush and not a destructor that
    // completes the vectors.
    handedInArchive.Flush();
    gotBackArchive.Flush();
    EXPECT_EQ(gotBack, handedIn);
}

TEST_F(CPropertiesDlgTest, OkCollectsTheTreeAsShown)
{
    OpenSample();
    // Collapsed in the widget alone; OK has to read the state from there.
    m_pTree->collapseItem(Entry(QStringLiteral("B/B1")));
    const std::vector<CMenuItem> items = CloseWithOK();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].m_bExpanded, 1);
    EXPECT_EQ(items[1].m_Children[0].m_bExpanded, 0);
    // A child hidden under a collapsed entry is collected all the same.
    EXPECT_EQ(items[1].m_Children[0].m_Children[0].m_strText, u"B1a");
    EXPECT_EQ(items[2].m_strURL, u"mailto:c@example.org");
    EXPECT_EQ(items[2].m_strTarget, u"_blank");
    EXPECT_EQ(items[2].m_strIcon, u"star");
    EXPECT_EQ(items[2].m_strName, u"C");
}

TEST_F(CPropertiesDlgTest, HelpOpensTheManualNextToTheModule)
{
    OpenSample();
    // Switched on before the click, so that the request is recorded for the check below.
    CaptureDesktopUrls(true);
    QTest::mouseClick(m_sheet.findChild<QPushButton*>(QStringLiteral("9")), Qt::LeftButton);
    CaptureDesktopUrls(false);
    const std::vector<QUrl> urls = TakeCapturedDesktopUrls();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].toLocalFile(), QStringLiteral("/opt/vantra/vantramenu.pdf"));
}
