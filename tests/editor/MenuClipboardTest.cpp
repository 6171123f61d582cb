// Copy and Paste of the menu items page through the Qt clipboard, within one process.
#include "editor/AddChildItemDlg.h"
#include "editor/MenuClipboard.h"
#include "editor/QtItemTree.h"
#include "boundary/DialogControls.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "tests/editor/PropertiesDlgFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

namespace {

// Gives an empty vector both when the clipboard holds nothing and when it holds data of another
// kind, because QMimeData::data returns no bytes for a format it lacks. A copied menu is never
// mistaken for that here: even an empty one is two bytes long.
std::vector<uint8_t> ClipboardBytes()
{
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    const QByteArray bytes = pData ? pData->data(g_cfMenuData) : QByteArray();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void PutOnClipboard(const std::vector<uint8_t>& bytes)
{
    auto* pData = new QMimeData;
    // QByteArray copies the bytes, so the caller's vector may go or change afterwards.
    pData->setData(g_cfMenuData,
                   QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of pData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(pData);
}

class MenuClipboard : public CPropertiesDlgTest {
protected:
    // The clipboard belongs to the process and outlasts a test. Text put there first replaces a
    // menu left by the test before, which would otherwise enable Paste.
    void SetUp() override { QGuiApplication::clipboard()->setText(QStringLiteral("only text")); }
};

}  // namespace

TEST_F(MenuClipboard, ATextOnlyClipboardLeavesPasteDisabled)
{
    OpenSample();
    EXPECT_FALSE(Button(GeneralPage::Paste)->isEnabled());
    // Clicks the disabled button all the same: the tree must stay as it was.
    Click(GeneralPage::Paste);
    EXPECT_EQ(TreeText(*m_pTree), "A\nB+\n  B1+\n    B1a\n  B2\nC\n");
}

TEST_F(MenuClipboard, CopyOfAnEmptyMenuAndItsPasteChangeNothing)
{
    Open({});
    Click(GeneralPage::Copy);
    EXPECT_EQ(ClipboardBytes(), (std::vector<uint8_t>{0x00, 0x00}));
    EXPECT_TRUE(Button(GeneralPage::Paste)->isEnabled());
    // Put straight into the tree so that the paste has something to lose. "Kept" still being there
    // shows that pasting an empty menu is not a replacement by nothing.
    m_page.InsertBranch(CQtItemTree::Handle(m_pTree->topLevelItem(0)), MakeItem(u"Kept"));
    Click(GeneralPage::Paste);
    EXPECT_EQ(TreeText(*m_pTree), "Kept\n");
}

TEST_F(MenuClipboard, CopyEditCopyCarriesTheEdit)
{
    OpenSample();
    Click(GeneralPage::Copy);
    const std::vector<uint8_t> first = ClipboardBytes();
    Choose(QStringLiteral("B/B2"));
    // Set up before the click on Edit, which does not come back until the dialog has closed.
    WhenModal<CAddChildItemDlg>([](CAddChildItemDlg& dlg) {
        dlg.findChild<QLineEdit*>(QStringLiteral("142"))->setText(QStringLiteral("B2 edited"));
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    Click(GeneralPage::Edit);
    Click(GeneralPage::Copy);
    std::vector<CMenuBarItem> second;
    LoadClipboardItems(ClipboardBytes(), second);
    EXPECT_NE(ClipboardBytes(), first);
    // at(1) is B and its child at(1) is B2. Only the text was typed, yet the name has to follow
    // it.
    EXPECT_EQ(second.at(1).m_Children.at(1).m_strText, u"B2 edited");
    EXPECT_EQ(second.at(1).m_Children.at(1).m_strName, u"B2 edited");
}

TEST_F(MenuClipboard, CopyAfterAddingCarriesTheNewItem)
{
    OpenSample();
    WhenModal<CAddChildItemDlg>([](CAddChildItemDlg& dlg) {
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    Click(GeneralPage::Add);
    Click(GeneralPage::Copy);
    std::vector<CMenuBarItem> copied;
    LoadClipboardItems(ClipboardBytes(), copied);
    // The sample has three top entries and none is selected, so the new one comes fourth. The
    // assertion also guards the index 3 below.
    ASSERT_EQ(copied.size(), 4u);
    EXPECT_EQ(copied[3].m_strText, u"Item1");
    EXPECT_EQ(copied[3].m_strName, u"Item1");
}

TEST_F(MenuClipboard, PasteReplacesTheWholeMenuWithEveryEntryExpanded)
{
    OpenSample();
    m_pTree->collapseItem(Entry(QStringLiteral("B")));
    Choose(QStringLiteral("A"));
    Click(GeneralPage::Copy);
    // With B gone the tree differs from the copy. The result has to be the three copied entries,
    // not these added to the two left.
    Choose(QStringLiteral("B"));
    Click(GeneralPage::Delete);
    Click(GeneralPage::Paste);
    EXPECT_EQ(TreeText(*m_pTree), "A\nB+\n  B1+\n    B1a\n  B2\nC\n");
    EXPECT_EQ(m_pTree->topLevelItemCount(), 1);
    EXPECT_TRUE(m_pTree->topLevelItem(0)->isExpanded());
    // The page's own list follows the paste at once, before OK.
    ASSERT_EQ(m_page.m_MenuItems.size(), 3u);
    EXPECT_EQ(m_page.m_MenuItems[2].m_strIcon, u"star");

    const std::vector<CMenuItem> items = CloseWithOK();
    EXPECT_EQ(items[1].m_bExpanded, 1);
    EXPECT_EQ(items[2].m_strURL, u"mailto:c@example.org");
    EXPECT_EQ(items[2].m_strTarget, u"_blank");
}

TEST_F(MenuClipboard, DamagedDataIsReportedAndChangesNothing)
{
    // Cut short, a count beyond the bytes, and nesting deeper than a project may hold.
    std::vector<uint8_t> tooDeep = {0x01, 0x00};
    // Runs g_nMaxMenuDepth + 1 times, one level too many: a limit of 3 would give levels 0 to 3,
    // four in all. The innermost one has no child, so depth is the only thing wrong.
    for (int nLevel = 0; nLevel <= g_nMaxMenuDepth; ++nLevel) {
        tooDeep.insert(tooDeep.end(), 5, 0x00);
        tooDeep.insert(tooDeep.end(), {nLevel < g_nMaxMenuDepth ? uint8_t{1} : uint8_t{0}, 0x00});
    }
    const std::vector<std::vector<uint8_t>> damaged = {
        {0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x05, 'A'},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
        tooDeep,
    };
    // The button follows the clipboard when the page opens, not later.
    PutOnClipboard(damaged[0]);
    OpenSample();
    for (const std::vector<uint8_t>& bytes : damaged) {
        PutOnClipboard(bytes);
        // Queued before the click, since the message box comes up during it.
        QueueMessageBoxAnswer(IDOK);
        Click(GeneralPage::Paste);
        const std::vector<std::u16string> messages = TakeAnsweredMessageBoxes();
        ASSERT_EQ(messages.size(), 1u);
        // rfind from position 0 matches only at the start, so the message may go on with details.
        EXPECT_EQ(messages[0].rfind(u"The menu on the clipboard cannot be read", 0), 0u);
        EXPECT_EQ(TreeText(*m_pTree), "A\nB+\n  B1+\n    B1a\n  B2\nC\n");
        EXPECT_EQ(m_page.m_MenuItems.size(), 3u);
    }
}
