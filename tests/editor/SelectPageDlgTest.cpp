/*
 * Drives the page picker dialog through its widgets and through scripted actions, and checks the
 * tree it shows, the element it hands back and the folder it remembers between runs. The fixture
 * supplies a small parsed site that dialogs borrow by pointer, so the structure and the page name
 * are set before a dialog is created or run. Tests either create the dialog and work on its
 * widgets directly, or let PlayOn run a script inside the modal loop. The last test saves pictures
 * of the window at two sizes.
 */
#include "editor/SelectPageDlg.h"

#include "editor/PickerIcons.h"
#include "boundary/DialogControls.h"
#include "platform/HostApplication.h"
#include "platform/qtwidgets/player/ActionPlayer.h"
#include "platform/qtwidgets/player/WidgetQueries.h"

#include "tests/support/Pictures.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempConfigHome.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The order matters: tests address Products as child 0 and Home as child 1 of the root.
constexpr char16_t g_szShop[] =
    u"<site><folder name=\"Products\"><page name=\"Shoes\" url=\"./shoes.html\"/>"
    u"<page name=\"Bags\" url=\"./bags.html\"/></folder>"
    u"<page name=\"Home\" url=\"./home.html\" current_page=\"true\"/></site>";

// Runs the dialog modally under a script and returns the player's error text, empty when every
// line succeeded. The player has to be started before DoModal, which does not return until the
// dialog has ended. A failing script line ends the dialog too, with IDCANCEL as its result.
QString PlayOn(CSelectPageDlg& dlg, const char* szScript, int* pnResult = nullptr)
{
    CParsedScript script = ParseActionScript(szScript);
    EXPECT_FALSE(script.strError.has_value());
    CActionPlayer player(std::move(script.actions));
    player.Start();
    const int nResult = dlg.DoModal();
    if (pnResult != nullptr)
        *pnResult = nResult;
    return player.Conclude();
}

// Named after the dialog it tests; the dialog itself is ::CSelectPageDlg here.
class CSelectPageDlg : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test may parse another text into m_Site
    // without disturbing the rest.
    CSelectPageDlg() { m_Site.Parse(g_szShop); }

    ::CSelectPageDlg& Opened(::CSelectPageDlg& dlg)
    {
        // Must come before Create, after which the tests already find the tree filled. Other
        // inputs, such as m_strPageName, are set by the caller before Opened for the same reason.
        dlg.m_pSiteStructure = &m_Site;
        dlg.Create();
        return dlg;
    }
    // A control's object name is its number as text, the same number the scripts use. Both lookups
    // need a dialog that has been created.
    static QTreeWidget& Tree(::CSelectPageDlg& dlg) { return *dlg.findChild<QTreeWidget*>("1006"); }
    static QPushButton& OK(::CSelectPageDlg& dlg) { return *dlg.findChild<QPushButton*>("1"); }

    // A configuration folder for this test alone, so that a LastExpanded entry stored by one test
    // does not open a folder in the next.
    CTempConfigHome m_Home;
    // Dialogs point at this document and m_pSelectedElement points into it, so it has to outlive
    // them; as a fixture member it outlives the dialogs local to a test.
    CXmlDocument m_Site;
};

TEST_F(CSelectPageDlg, ShowsTheSiteBelowWebSiteWithItsPictures)
{
    ::CSelectPageDlg dlg;
    Opened(dlg);
    EXPECT_EQ(dlg.windowTitle(), "Select Page");
    EXPECT_EQ(TreeText(Tree(dlg)), "Web Site\n  Products\n    Shoes\n    Bags\n  Home");
    QTreeWidgetItem* pRoot = Tree(dlg).topLevelItem(0);
    EXPECT_TRUE(pRoot->isExpanded());
    // Nothing has been remembered in the new configuration folder, so only the root starts open.
    EXPECT_FALSE(pRoot->child(0)->isExpanded());
    // QIcon has no equality operator, so icons are compared by the pixels they draw at 16 by 16.
    const auto imageOf = [](const QTreeWidgetItem* pItem) { return pItem->icon(0).pixmap(16, 16).toImage(); };
    EXPECT_EQ(imageOf(pRoot), PickerSiteIcon().pixmap(16, 16).toImage());
    EXPECT_EQ(imageOf(pRoot->child(0)), PickerFolderIcon().pixmap(16, 16).toImage());
    EXPECT_EQ(imageOf(pRoot->child(0)->child(0)), PickerPageIcon().pixmap(16, 16).toImage());
    // The equalities above would also hold if every icon were blank; this one shows that folder
    // and page really differ.
    EXPECT_NE(imageOf(pRoot->child(0)), imageOf(pRoot->child(1)));
    EXPECT_EQ(Tree(dlg).currentItem(), nullptr);
}

TEST_F(CSelectPageDlg, APageIsChosenWithOkAndAFolderIsRefused)
{
    ::CSelectPageDlg dlg;
    dlg.m_pSiteStructure = &m_Site;
    int nResult = 0;
    EXPECT_EQ(PlayOn(dlg,
                     "select Web Site / Products\n"
                     "click 1\n",
                     &nResult),
              "script line 2: control 1 is disabled");
    EXPECT_EQ(nResult, IDCANCEL);
    // The folder was current in the tree when the dialog was cancelled, yet no element is handed
    // back.
    EXPECT_EQ(dlg.m_pSelectedElement, nullptr);

    ::CSelectPageDlg again;
    again.m_pSiteStructure = &m_Site;
    EXPECT_EQ(PlayOn(again, "select Web Site / Products / Bags\nclick 1\n", &nResult), "");
    EXPECT_EQ(nResult, IDOK);
    ASSERT_NE(again.m_pSelectedElement, nullptr);
    EXPECT_EQ(again.m_pSelectedElement->GetAttribute(u"url"), u"./bags.html");
}

TEST_F(CSelectPageDlg, OkStaysOpenForAFolderOrTheRootAndADoubleClickOnAPageChoosesIt)
{
    ::CSelectPageDlg dlg;
    Opened(dlg);
    dlg.show();
    QTreeWidget& tree = Tree(dlg);
    QTreeWidgetItem* pProducts = tree.topLevelItem(0)->child(0);
    tree.setCurrentItem(pProducts);
    EXPECT_FALSE(OK(dlg).isEnabled());
    dlg.accept();  // Return, as if OK were pressed anyway
    EXPECT_TRUE(dlg.isVisible());
    // The refused accept still stores the folder's element, which the item carries as a void
    // pointer under Qt::UserRole. A pointer that is not null is therefore no proof that a page was
    // chosen; the dialog's result tells that.
    EXPECT_EQ(dlg.m_pSelectedElement, pProducts->data(0, Qt::UserRole).value<void*>());
    tree.setCurrentItem(tree.topLevelItem(0));
    EXPECT_FALSE(OK(dlg).isEnabled());
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    tree.setCurrentItem(pProducts->child(0));
    EXPECT_TRUE(OK(dlg).isEnabled());
    tree.setCurrentItem(tree.topLevelItem(0));
    EXPECT_FALSE(OK(dlg).isEnabled());  // nothing to choose on the root

    // The dialog is already showing without a modal loop, so the player's Run is used here in
    // place of Start and Conclude. The first line must leave the window open for the second to
    // find its page.
    CActionPlayer player(ParseActionScript("double-click 1006 Web Site / Products\n"
                                           "double-click 1006 Web Site / Products / Shoes\n")
                             .actions);
    EXPECT_EQ(player.Run(), "");
    EXPECT_TRUE(pProducts->isExpanded());  // the first double click opened the folder
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.m_pSelectedElement->GetAttribute(u"name"), u"Shoes");
}

TEST_F(CSelectPageDlg, ThePageNamedIsPreselectedWithoutRegardToCase)
{
    ::CSelectPageDlg dlg;
    dlg.m_strPageName = u"bags";
    Opened(dlg);
    ASSERT_NE(Tree(dlg).currentItem(), nullptr);
    EXPECT_EQ(Tree(dlg).currentItem()->text(0), "Bags");
    EXPECT_TRUE(Tree(dlg).currentItem()->isSelected());
}

TEST_F(CSelectPageDlg, TheFolderExpandedLastIsRememberedAcrossRuns)
{
    {
        ::CSelectPageDlg first;
        first.m_pSiteStructure = &m_Site;
        // Control 2 is Cancel: the expanded folder is remembered even when no page is chosen.
        EXPECT_EQ(PlayOn(first, "double-click 1006 Web Site / Products\nclick 2\n"), "");
    }
    EXPECT_EQ(GetProfileString(u"Settings", u"LastExpanded"), u"Products");
    // An empty name and the prompt text both count as no page named, so the remembered folder
    // opens and nothing is selected.
    for (const char16_t* szPageName : {u"", u"Click 'Select' to choose a page"}) {
        ::CSelectPageDlg second;
        second.m_strPageName = szPageName;
        Opened(second);
        EXPECT_TRUE(Tree(second).topLevelItem(0)->child(0)->isExpanded());
        EXPECT_EQ(Tree(second).currentItem(), nullptr);
    }
    // A page to preselect wins over the folder.
    ::CSelectPageDlg third;
    third.m_strPageName = u"Home";
    Opened(third);
    EXPECT_FALSE(Tree(third).topLevelItem(0)->child(0)->isExpanded());
    EXPECT_EQ(Tree(third).currentItem()->text(0), "Home");
}

TEST_F(CSelectPageDlg, AnEmptyStructureGivesOnlyTheRootWhichOkCannotChoose)
{
    // Replaces the site parsed by the fixture's constructor.
    m_Site.Parse(u"");
    ::CSelectPageDlg dlg;
    dlg.m_pSiteStructure = &m_Site;
    int nResult = 0;
    EXPECT_EQ(PlayOn(dlg, "expect-tree Web Site\nselect Web Site\nclick 1\n", &nResult),
              "script line 3: control 1 is disabled");
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(dlg.m_pSelectedElement, nullptr);
}

TEST_F(CSelectPageDlg, ResizesWithItsMapAndOpensAtItsMinimumSize)
{
    ::CSelectPageDlg dlg;
    Opened(dlg);
    std::vector<int> ids;
    for (const AfxResizeData& record : dlg.GetResizeRecords())
        ids.push_back(record.nID);
    // The vector comparison checks the order of the resize records as well as their numbers.
    EXPECT_EQ(ids, (std::vector<int>{ATL_IDW_STATUS_BAR, PagePicker::Tree, IDOK, IDCANCEL}));
    // The opening size is the smallest one, so the user can only enlarge the window.
    EXPECT_EQ(dlg.minimumSize(), dlg.size());
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(CSelectPageDlg, AStructureAMillionLevelsDeepOpens)
{
    // No tag is closed, so each page nests inside the one before it. A walk that called itself
    // once a level could exhaust the stack here.
    std::u16string strText = u"<site>";
    for (int i = 0; i < 1'000'000; ++i)
        strText += u"<page name=\"Level\">";
    m_Site.Parse(strText);
    ::CSelectPageDlg dlg;
    dlg.m_strPageName = u"Level";
    Opened(dlg);
    EXPECT_EQ(Tree(dlg).currentItem()->text(0), "Level");
}

TEST_F(CSelectPageDlg, Picture)
{
    m_Site.Parse(
        u"<?xml version=\"1.0\"?><site>"
        u"<page name=\"Home\" url=\"./index.html\" current_page=\"true\"/>"
        u"<page name=\"About Us\" url=\"./about-us.html\"><bookmark name=\"team\"/></page>"
        u"<folder name=\"Products\"><page name=\"Shoes\" url=\"./shoes.html\"/><page name=\"Bags\" "
        u"url=\"./bags.html\"/>"
        u"<folder name=\"Accessories\"><page name=\"Belts\" url=\"./belts.html\"/><page name=\"Hats\" "
        u"url=\"./hats.html\"/></folder>"
        u"</folder>"
        u"<folder name=\"Blog\"><page name=\"Spring Collection\" url=\"./spring-collection.html\"/>"
        u"<page name=\"Care Guide\" url=\"./care-guide.html\"/></folder>"
        u"<page name=\"Contact\" url=\"./contact.html\"/></site>");
    ::CSelectPageDlg dlg;
    // Belts lies two folders below the root, among the deepest entries of this site.
    dlg.m_strPageName = u"Belts";
    Opened(dlg);
    dlg.show();
    EXPECT_TRUE(SavePicture(PictureOf(dlg), "CSelectPageDlg"));
    // Enlarged by different amounts across and down, so the second picture shows how the controls
    // follow each direction.
    dlg.resize(dlg.size() + QSize(100, 60));
    EXPECT_TRUE(SavePicture(PictureOf(dlg), "CSelectPageDlg-resized"));
}

}  // namespace
