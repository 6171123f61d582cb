// The editor's windows from the keyboard alone: where the focus starts, the order Tab walks, and
// mnemonics that each open one control of their window.
#include "editor/AddChildItemDlg.h"
#include "editor/PropertiesDlg.h"
#include "editor/StylePage.h"
#include "editor/WindowSizeStore.h"
#include "boundary/DialogControls.h"
#include "platform/qtwidgets/PropertySheet.h"
#include "tests/support/TempConfigHome.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QTabBar>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <map>

namespace {

// Puts both property pages into one sheet, General as page 0 and Style as page 1, and offers
// helpers to open it and to record the tab order.
class SheetFocus : public ::testing::Test {
protected:
    SheetFocus()
    {
        // One item gives the tree an entry below its root for the arrow key to reach.
        CMenuItem home;
        home.m_strText = u"Home";
        m_General.m_MenuItems = {home};
        // Help is switched on for both pages and for the sheet, since the expected tab orders
        // include IDHELP whichever page is active.
        m_General.m_dwFlags |= PSP_HASHELP;
        m_Style.m_dwFlags |= PSP_HASHELP;
        m_Sheet.m_dwFlags |= PSH_HASHELP;
        m_Sheet.AddPage(&m_General);
        m_Sheet.AddPage(&m_Style);
    }
    void Open()
    {
        QGuiApplication::clipboard()->clear();  // Paste stays disabled and out of the tab order
        m_Sheet.Create();
        m_Sheet.show();
        // Qt reports no focus widget while none of its windows is active, and the key clicks below
        // are sent to the focus widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Sheet));
    }
    // The controls that Tab reaches from the focused one, by their numbers, until it comes back.
    std::vector<int> TabOrder() const
    {
        std::vector<int> order;
        QWidget* pStart = QApplication::focusWidget();
        // The limit of 40 ends the walk if Tab never returns to the start; the overlong list then
        // fails the comparison. The starting control is recorded last, which shows that the circle
        // closed, and -2 stands for focus lost altogether.
        for (int n = 0; n < 40; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* pFocus = QApplication::focusWidget();
            order.push_back(pFocus != nullptr ? GetControlId(pFocus) : -2);
            if (pFocus == pStart || pFocus == nullptr)
                break;
        }
        return order;
    }

    // Members are built in this order and destroyed in reverse, so the configuration folder exists
    // for the whole life of the pages and the sheet.
    CTempConfigHome m_Home;
    CPropertiesDlg m_General;
    CStylePage m_Style;
    // Declared after the pages because it is given pointers to them: it is destroyed first, while
    // they still exist.
    CPropertySheet m_Sheet{u"Vantra Menu"};
};

// Every mnemonic letter of the window's buttons, labels, group boxes and tabs, with how often it occurs.
std::map<QChar, int> MnemonicsOf(const QWidget& window)
{
    // findChildren searches all descendants, hidden ones included, so controls on a page that is
    // not showing are counted too.
    std::vector<QString> texts;
    for (const QAbstractButton* pButton : window.findChildren<QAbstractButton*>())
        texts.push_back(pButton->text());
    for (const QLabel* pLabel : window.findChildren<QLabel*>())
        texts.push_back(pLabel->text());
    for (const QGroupBox* pGroup : window.findChildren<QGroupBox*>())
        texts.push_back(pGroup->title());
    for (const QTabBar* pTabs : window.findChildren<QTabBar*>())
        for (int i = 0; i < pTabs->count(); ++i)
            texts.push_back(pTabs->tabText(i));
    std::map<QChar, int> letters;
    for (const QString& strText : texts) {
        // Stops one short of the end, since a final ampersand has no letter after it. A doubled
        // ampersand is a literal one and is skipped as a pair: "Save && E&xit" counts only x.
        for (qsizetype i = 0; i + 1 < strText.size(); ++i) {
            if (strText[i] != u'&')
                continue;
            // Lower-cased because a mnemonic works without regard to case, so &S and &s would
            // clash.
            if (strText[i + 1] != u'&')
                ++letters[strText[i + 1].toLower()];
            ++i;
        }
    }
    return letters;
}

// Gives the letters that occur more than once, as text, so that a failed comparison with "" prints
// the clashing letters.
std::string Repeated(const std::map<QChar, int>& letters)
{
    std::string strRepeated;
    for (const auto& [chLetter, nCount] : letters)
        if (nCount > 1)
            strRepeated += QString(chLetter).toStdString();
    return strRepeated;
}

}  // namespace

TEST_F(SheetFocus, TheSheetOpensInTheTreeOnItsFirstEntry)
{
    Open();
    auto* pTree = m_General.GetDlgItem<QTreeWidget>(GeneralPage::Tree);
    EXPECT_EQ(QApplication::focusWidget(), pTree);
    ASSERT_NE(pTree->currentItem(), nullptr);
    EXPECT_EQ(pTree->currentItem()->text(0), "Menu");
    // The key moves from the root to its first child without any click beforehand, so the tree is
    // ready for the keyboard as soon as the sheet opens.
    QTest::keyClick(pTree, Qt::Key_Down);
    EXPECT_EQ(pTree->currentItem()->text(0), "Home");
}

TEST_F(SheetFocus, TabWalksThePageThenOkCancelHelpThenTheTabs)
{
    Open();
    // From "Menu": Edit, Delete and the moves are disabled for the root, Paste without a menu copied.
    EXPECT_EQ(TabOrder(), (std::vector<int>{GeneralPage::Add, GeneralPage::Copy, IDOK, IDCANCEL, IDHELP,
                                            AFX_IDC_TAB_CONTROL, GeneralPage::Tree}));
    ASSERT_TRUE(m_Sheet.SetActivePage(1));
    // Focus is set by hand to give the walk a known start on the second page; Font therefore
    // closes the expected list.
    m_Style.GetDlgItem(StylePage::Font)->setFocus();
    EXPECT_EQ(TabOrder(),
              (std::vector<int>{StylePage::Size, StylePage::FontStyle, StylePage::PaddingLeft, StylePage::PaddingRight,
                                StylePage::PaddingTop, StylePage::PaddingBottom, StylePage::BackText,
                                StylePage::Background, StylePage::Text, StylePage::BackgroundHover,
                                StylePage::TextHover, IDOK, IDCANCEL, IDHELP, AFX_IDC_TAB_CONTROL, StylePage::Font}));
}

TEST_F(SheetFocus, MnemonicsAreUniqueInTheSheetWithBothPages)
{
    Open();
    ASSERT_TRUE(m_Sheet.SetActivePage(1));
    const std::map<QChar, int> letters = MnemonicsOf(m_Sheet);
    // The count runs over the whole sheet, so a letter used once on each page would be reported as
    // well.
    EXPECT_EQ(Repeated(letters), "");
    // The tabs and the Style page have theirs too.
    for (const QChar chLetter : {u'g', u's', u'f', u'z', u'l', u'k', u'h'})
        EXPECT_EQ(letters.count(chLetter), 1u) << QString(chLetter).toStdString();
}

// Each link opens a new dialog, because the text and the address are set before Create. The site
// is a document with nothing parsed into it, there only to give the dialog a structure.
TEST(ItemDialogMnemonics, AreUniqueForEveryKindOfLink)
{
    CTempConfigHome home;
    CXmlDocument site;
    for (const char16_t* pszLink :
         {u"https://example.com/", u"", u"mailto:a@example.com", u"file:///a.pdf", u"smartlink://next"}) {
        CAddChildItemDlg dlg;
        dlg.m_pSiteStructure = &site;
        dlg.m_strText = u"Caption";
        dlg.m_strURL = pszLink;
        dlg.Create();
        // The link is printed on failure to tell which round of the loop clashed.
        EXPECT_EQ(Repeated(MnemonicsOf(dlg)), "") << QString::fromStdU16String(pszLink).toStdString();
    }
}

TEST_F(SheetFocus, TheSheetGrowsWithItsPagesAndNeverShrinksBelowThem)
{
    Open();
    const QSize szLaidOut = m_Sheet.size();
    EXPECT_EQ(m_Sheet.minimumSize(), szLaidOut);
    auto* pTree = m_General.GetDlgItem<QTreeWidget>(GeneralPage::Tree);
    // The geometries are taken before the resize, because the checks below compare against them.
    const QRect rcTree = pTree->geometry();
    const QRect rcAdd = m_General.GetDlgItem(GeneralPage::Add)->geometry();
    const QPoint ptOK = FindControl(&m_Sheet, IDOK)->mapTo(&m_Sheet, QPoint(0, 0));
    const QSize szOK = FindControl(&m_Sheet, IDOK)->size();
    m_Sheet.resize(szLaidOut + QSize(150, 100));
    // Lets pending layout and resize events arrive before the geometries are read.
    QCoreApplication::processEvents();
    // The tree's top left corner stays and its far edges take up the whole growth, 150 across and
    // 100 down.
    EXPECT_EQ(pTree->geometry(), rcTree.adjusted(0, 0, 150, 100));
    EXPECT_EQ(m_General.GetDlgItem(GeneralPage::Add)->geometry(), rcAdd.translated(StylePage::BackgroundHover, 0));
    // Measured in the sheet's coordinates, so it holds wherever the button's parent lies. OK
    // follows the bottom right corner and, as checked next, keeps its size.
    EXPECT_EQ(FindControl(&m_Sheet, IDOK)->mapTo(&m_Sheet, QPoint(0, 0)), ptOK + QPoint(150, 100));
    EXPECT_EQ(FindControl(&m_Sheet, IDOK)->size(), szOK);
    // Asks for 100 less each way; the minimum size holds the sheet at its laid-out size.
    m_Sheet.resize(szLaidOut - QSize(100, 100));
    EXPECT_EQ(m_Sheet.size(), szLaidOut);
}

TEST_F(SheetFocus, ACaptionTheWindowCutsOffShowsWholeInATooltip)
{
    CMenuItem longItem;
    longItem.m_strText = u"A caption far too long for the tree of a properties sheet of the usual size, cut off";
    // Added before Open, so that the tree has the entry when it is created.
    m_General.m_MenuItems.push_back(longItem);
    Open();
    auto* pTree = m_General.GetDlgItem<QTreeWidget>(GeneralPage::Tree);
    QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
    // Sends the tooltip request straight to the viewport, where an item view handles it, instead
    // of waiting for a resting mouse. The point lies 30 across and 4 down from the corner of the
    // item's rectangle. An empty string means that no tooltip is up.
    const auto tooltipAt = [pTree](QTreeWidgetItem* pItem) {
        const QPoint ptLocal = pTree->visualItemRect(pItem).topLeft() + QPoint(30, 4);
        QHelpEvent help(QEvent::ToolTip, ptLocal, pTree->viewport()->mapToGlobal(ptLocal));
        QCoreApplication::sendEvent(pTree->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Asked before the long caption, so no tooltip from that one can still be showing.
    EXPECT_EQ(tooltipAt(pRoot->child(0)), QString());  // "Home" is shown whole
    EXPECT_EQ(tooltipAt(pRoot->child(1)), QString::fromStdU16String(longItem.m_strText.ToString()));
    EXPECT_TRUE(pTree->horizontalScrollBar()->maximum() > 0);  // and the tree scrolls to the rest
}

// Closing a window writes its size to the store only when it changed, so that a window closed as it
// opened does not wait for the disk.
TEST(WindowSizeStore, KeepsASizeOnceAndWritesAgainOnlyWhenItChanged)
{
    const CTempConfigHome home;
    const std::filesystem::path store = home.Folder() / "vantra" / "user-store.reg";
    // The inode number tells whether the store was replaced by a new file, which its contents
    // would not show. Zero stands for a store that does not exist.
    const auto inode = [&] {
        struct stat info {};
        return ::stat(store.c_str(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    QWidget window;
    window.resize(500, 400);
    KeepWindowSize(window, g_strSheetSizeEntry);
    const ino_t nFirst = inode();
    ASSERT_NE(nFirst, ino_t(0));
    KeepWindowSize(window, g_strSheetSizeEntry);
    EXPECT_EQ(inode(), nFirst);  // not replaced
    // Only the width changes, by 20, and that is enough for a new write.
    window.resize(520, 400);
    KeepWindowSize(window, g_strSheetSizeEntry);
    EXPECT_NE(inode(), nFirst);
    // Restoring into another widget shows that the later size, 520 by 400, is the one that was
    // kept.
    QWidget next;
    RestoreWindowSize(next, g_strSheetSizeEntry);
    EXPECT_EQ(next.size(), QSize(520, 400));
}
