// The item dialog through its real widgets: what it shows for each kind of stored link, the Link To,
// target and bookmark lists chosen with the keyboard, Browse, and what OK stores.
#include "editor/AddChildItemDlg.h"
#include "editor/SelectPageDlg.h"
#include "boundary/DialogControls.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "tests/editor/EditorWidgetSupport.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempConfigHome.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QGroupBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives CAddChildItemDlg with key presses and mouse clicks and compares what its controls show,
// and the fields it leaves behind, with expected values. Open builds a dialog on one small site
// document from a stored URL, target and icon; the test then reads controls by number, changes
// them, and ends with OK, which hands the dialog back so its fields can be read. Each Open
// destroys the previous dialog, so control pointers have to be fetched again after it. The address
// history lives on between the dialogs of one test, and some tests open a first dialog just to
// fill it.
const char16_t* const g_pszSite =
    u"<site><page name=\"Home\" url=\"./index.html\" current_page=\"true\"><bookmark name=\"top\"/></page>"
    u"<page name=\"About\" url=\"./about.html\"><bookmark name=\"team\"/><bookmark name=\"history\"/></page></site>";

class CAddChildItemDlgTest : public ::testing::Test {
protected:
    CAddChildItemDlgTest() { m_site.Parse(g_pszSite); }

    // The fields are filled before Create so that the controls can be built from them, and show is
    // needed because Shown reports false for any control of a hidden window. By default the dialog
    // edits an existing item with the icon star and no target.
    CAddChildItemDlg& Open(std::u16string_view strURL, std::u16string_view strTarget = u"", bool bAddMode = false,
                           std::u16string_view strIcon = u"star")
    {
        m_pDlg = std::make_unique<CAddChildItemDlg>();
        m_pDlg->m_bAddMode = bAddMode;
        m_pDlg->m_pSiteStructure = &m_site;
        m_pDlg->m_strText = u"Caption";
        m_pDlg->m_strURL = strURL;
        m_pDlg->m_strTarget = strTarget;
        m_pDlg->m_strIcon = strIcon;
        m_pDlg->Create();
        m_pDlg->show();
        return *m_pDlg;
    }

    // A control's object name is its ID in decimal, and findChild also matches the type, so the
    // result is null when the ID belongs to a widget of another class.
    template <class T = QWidget> T* Control(int nID) const { return m_pDlg->findChild<T*>(QString::number(nID)); }
    // Tries the classes in turn, relying on the null from Control for a wrong one; an editable
    // list gives what is in its edit field. nID must belong to a list, an edit field or a label.
    QString Text(int nID) const
    {
        if (auto* pCombo = Control<QComboBox>(nID))
            return pCombo->currentText();
        if (auto* pEdit = Control<QLineEdit>(nID))
            return pEdit->text();
        return Control<QLabel>(nID)->text();
    }
    bool Shown(int nID) const { return Control(nID)->isVisible(); }
    // Made the active window, as the window system makes a dialog that opens; shortcuts need it.
    void Activate() const
    {
        m_pDlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDlg.get()));
    }
    bool Enabled(int nID) const { return Control(nID)->isEnabled(); }

    // Chooses the entry with the keyboard, as a person does in a closed drop-down list.
    void Choose(int nID, const QString& strEntry) const
    {
        auto* pCombo = Control<QComboBox>(nID);
        const int nTarget = pCombo->findText(strEntry);
        ASSERT_GE(nTarget, 0) << strEntry.toStdString();
        pCombo->setFocus();
        // Home goes to the first entry when the wanted one lies above or nothing is chosen, as the
        // loop below only moves down.
        if (pCombo->currentIndex() > nTarget || pCombo->currentIndex() < 0)
            QTest::keyClick(pCombo, Qt::Key_Home);
        // Each press selects the next entry, so the dialog reacts to every kind passed on the way:
        // from "External web address" to "File" it is switched to page and e-mail first. The loop
        // ends only if Down can reach the entry.
        while (pCombo->currentIndex() < nTarget)
            QTest::keyClick(pCombo, Qt::Key_Down);
    }

    // For a dialog expected to accept: a refusal leaves the result unlike IDOK and fails here, so
    // the test of refusals clicks the button itself. The dialog object stays alive after closing,
    // which is why its fields can still be read.
    CAddChildItemDlg& OK() const
    {
        QTest::mouseClick(Control<QPushButton>(IDOK), Qt::LeftButton);
        EXPECT_EQ(m_pDlg->result(), IDOK);
        return *m_pDlg;
    }

    CTempConfigHome m_home;  // the address history goes to a store of the test's own
    CXmlDocument m_site;
    // Declared last and so destroyed first, while the site it points to and the store still exist.
    std::unique_ptr<CAddChildItemDlg> m_pDlg;
};

}  // namespace

TEST_F(CAddChildItemDlgTest, AddingOpensAsAPageLinkWithNoPage)
{
    CAddChildItemDlg& dlg = Open(u"", u"", true);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Add Menu Item"));
    EXPECT_EQ(Text(ItemDialog::LinkTo), QStringLiteral("Page in this project"));
    EXPECT_EQ(Text(ItemDialog::AddressLabel), QStringLiteral("&Page:"));
    EXPECT_EQ(Text(ItemDialog::PageName), QStringLiteral("Click 'Select' to choose a page"));
    EXPECT_TRUE(Shown(ItemDialog::PageName) && Shown(ItemDialog::Select));
    EXPECT_FALSE(Shown(ItemDialog::Address) || Shown(ItemDialog::FileName) || Shown(ItemDialog::Browse) ||
                 Shown(ItemDialog::SmartLinkType));
    EXPECT_EQ(Text(ItemDialog::Target), QStringLiteral("Open in the same browser window"));
    EXPECT_FALSE(Enabled(ItemDialog::TargetValue));
    EXPECT_EQ(Text(ItemDialog::Icon), QStringLiteral("star"));
    EXPECT_TRUE(SavePicture(PictureOf(dlg), QStringLiteral("CAddChildItemDlg-new-page-link")));
    // OK accepts a link with no page chosen and stores an empty URL, not the prompt shown in its
    // place.
    EXPECT_EQ(OK().m_strURL, u"");
}

TEST_F(CAddChildItemDlgTest, EachKindOfLinkShowsItsControls)
{
    struct CCase {
        const char16_t* pszURL;
        const char* pszPicture;
        const char* pszLinkTo;
        const char* pszLabel;
        int nField;  // the control shown in the address row
        const char* pszField;
    };
    const CCase cases[] = {
        {u"https://example.org/", "web-address", "External web address", "&URL:", ItemDialog::Address,
         "https://example.org/"},
        {u"./about.html#team", "page-link", "Page in this project", "&Page:", ItemDialog::PageName, "about"},
        {u"MAILTO:info@example.org", "email", "Email address", "T&o:", ItemDialog::Address, "MAILTO:info@example.org"},
        {u"file://C:\\Docs\\price list.pdf", "file", "File", "Filename:", ItemDialog::FileName,
         "C:\\Docs\\price list.pdf"},
        {u"smartlink://next", "smart-link", "Smart link", "Type:", ItemDialog::SmartLinkType, "Next Page"},
    };
    for (const CCase& c : cases) {
        CAddChildItemDlg& dlg = Open(c.pszURL);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Edit Menu Item"));
        EXPECT_EQ(Text(ItemDialog::LinkTo), QString::fromUtf8(c.pszLinkTo)) << c.pszPicture;
        EXPECT_EQ(Text(ItemDialog::AddressLabel), QString::fromUtf8(c.pszLabel)) << c.pszPicture;
        for (int nID : {ItemDialog::Address, ItemDialog::PageName, ItemDialog::FileName, ItemDialog::SmartLinkType})
            EXPECT_EQ(Shown(nID), nID == c.nField) << c.pszPicture << " " << nID;
        EXPECT_EQ(Text(c.nField), QString::fromUtf8(c.pszField)) << c.pszPicture;
        EXPECT_TRUE(SavePicture(PictureOf(dlg), QStringLiteral("CAddChildItemDlg-") + QString::fromUtf8(c.pszPicture)));
        EXPECT_EQ(OK().m_strURL, c.pszURL) << c.pszPicture;
    }
}

TEST_F(CAddChildItemDlgTest, APageLinkWithItsBookmark)
{
    Open(u"./about.html#team");
    EXPECT_EQ(Text(ItemDialog::Bookmark), QStringLiteral("team"));
    EXPECT_TRUE(Enabled(ItemDialog::Bookmark));
    Choose(ItemDialog::Bookmark, QStringLiteral("history"));
    EXPECT_EQ(OK().m_strURL, u"./about.html#history");

    Open(u"./about.html#team");
    // The empty entry means no bookmark, and the # goes with the name.
    Choose(ItemDialog::Bookmark, QStringLiteral(""));
    EXPECT_EQ(OK().m_strURL, u"./about.html");
}

TEST_F(CAddChildItemDlgTest, SwitchingToFileAndBrowsing)
{
    Open(u"http://example.org", u"frame1");
    Choose(ItemDialog::LinkTo, QStringLiteral("File"));
    EXPECT_TRUE(Shown(ItemDialog::FileName) && Shown(ItemDialog::Browse));
    // Leaving the web address for a file drops the frame name, and the stored target below is
    // empty too although the dialog was opened with frame1.
    EXPECT_EQ(Text(ItemDialog::TargetValue), QStringLiteral(""));
    QueueOpenFileName(u"C:\\a b.pdf");
    QTest::mouseClick(Control<QPushButton>(ItemDialog::Browse), Qt::LeftButton);
    EXPECT_EQ(Text(ItemDialog::FileName), QStringLiteral("C:\\a b.pdf"));
    CAddChildItemDlg& dlg = OK();
    EXPECT_EQ(dlg.m_strURL, u"file://C:\\a b.pdf");
    EXPECT_EQ(dlg.m_strTarget, u"");
}

TEST_F(CAddChildItemDlgTest, SwitchingToAnAddressFromAnEmailLink)
{
    Open(u"mailto:a@example.org");
    EXPECT_FALSE(Enabled(ItemDialog::Target));
    // The list stands below the wanted entry, so Choose presses Home and reaches it in one jump,
    // without passing the page kind. The old mailto: address is replaced by a bare prefix rather
    // than carried over.
    Choose(ItemDialog::LinkTo, QStringLiteral("External web address"));
    EXPECT_EQ(Text(ItemDialog::Address), QStringLiteral("http://"));
    EXPECT_TRUE(Enabled(ItemDialog::Target));
    EXPECT_EQ(m_pDlg->focusWidget(), Control(ItemDialog::LinkTo));  // arrowing keeps the focus on the list
}

TEST_F(CAddChildItemDlgTest, ArrowingThroughLinkToStaysOnItAndWalksNoOtherList)
{
    QueueMessageBoxAnswer(IDOK);  // nothing is asked; a box would be answered rather than hang
    Open(u"https://example.org/a");
    // Puts one address into the history, so that a key going astray to the address list would have
    // an entry to land on.
    OK();
    Open(u"https://example.org/");
    Activate();
    auto* pLinkTo = Control<QComboBox>(ItemDialog::LinkTo);
    pLinkTo->setFocus();
    const char* const kinds[] = {"Page in this project", "Email address", "File", "Smart link"};
    for (const char* pszKind : kinds) {
        QTest::keyClick(pLinkTo, Qt::Key_Down);
        EXPECT_EQ(Text(ItemDialog::LinkTo), QString::fromUtf8(pszKind));
        EXPECT_EQ(QApplication::focusWidget(), pLinkTo) << pszKind;
    }
    // These keys go to whichever control has the focus, as real ones would, so a focus that
    // slipped away shows up as a wrong kind below.
    for (int n = 0; n < 4; ++n)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(Text(ItemDialog::LinkTo), QStringLiteral("External web address"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(Text(ItemDialog::Address), QStringLiteral("http://"));  // the history was not walked
    EXPECT_EQ(QApplication::focusWidget(), pLinkTo);
    TakeAnsweredMessageBoxes();
}

TEST_F(CAddChildItemDlgTest, FocusComesBackToTheButtonThatOpenedAWindowAndF1IsHelp)
{
    Open(u"./about.html");
    Activate();
    for (int nAnswer : {IDCANCEL, IDOK}) {
        // The handler is set up before the click because the click does not return until the
        // picker is closed.
        WhenModal<CSelectPageDlg>([nAnswer](CSelectPageDlg& picker) {
            QTest::mouseClick(picker.findChild<QPushButton*>(QString::number(nAnswer)), Qt::LeftButton);
        });
        QTest::mouseClick(Control<QPushButton>(ItemDialog::Select), Qt::LeftButton);
        EXPECT_EQ(m_pDlg->focusWidget(), Control(ItemDialog::Select)) << nAnswer;
    }
    Open(u"file://a.pdf");
    Activate();
    for (const std::optional<std::u16string>& strPath :
         {std::optional<std::u16string>(), std::optional<std::u16string>(u"/b.pdf")}) {
        QueueOpenFileName(strPath);
        QTest::mouseClick(Control<QPushButton>(ItemDialog::Browse), Qt::LeftButton);
        EXPECT_EQ(m_pDlg->focusWidget(), Control(ItemDialog::Browse));
    }
    // Help is looked for beside the module under the same base name: the .cvx64 ending gives way
    // to .pdf.
    m_pDlg->m_strModulePath = u"/opt/vantra/vantramenu.cvx64";
    CaptureDesktopUrls(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    const std::vector<QUrl> urls = TakeCapturedDesktopUrls();
    CaptureDesktopUrls(false);
    ASSERT_EQ(urls.size(), 1u);  // one press, one viewer
    EXPECT_EQ(urls[0].toLocalFile(), QStringLiteral("/opt/vantra/vantramenu.pdf"));
}

TEST_F(CAddChildItemDlgTest, AProposedCaptionAndABarePrefixAreTypedOver)
{
    Open(u"", u"", true);
    Activate();
    // The click is expected to select the proposed caption as a whole; otherwise "News" would be
    // added to "Caption" instead of taking its place.
    QTest::mouseClick(Control<QLineEdit>(ItemDialog::Text), Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::keyClicks(Control<QLineEdit>(ItemDialog::Text), QStringLiteral("News"));
    EXPECT_EQ(Text(ItemDialog::Text), QStringLiteral("News"));

    Choose(ItemDialog::LinkTo, QStringLiteral("External web address"));
    for (const char* pszPrefix : {"http://", "mailto:"}) {
        Control<QComboBox>(ItemDialog::Address)->setEditText(QString::fromUtf8(pszPrefix));
        // Moving the focus to another control first makes the click enter the address field anew;
        // after the first round it would already be there.
        Control<QComboBox>(ItemDialog::LinkTo)->setFocus();
        QTest::mouseClick(Control<QComboBox>(ItemDialog::Address)->lineEdit(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::keyClicks(Control<QComboBox>(ItemDialog::Address)->lineEdit(), QStringLiteral("x"));
        EXPECT_EQ(Text(ItemDialog::Address), QStringLiteral("x")) << pszPrefix;
    }
}

TEST_F(CAddChildItemDlgTest, APastedAddressLosesADoubledPrefix)
{
    const struct {
        const char* pszShown;
        const char* pszPasted;
        const char* pszResult;
    } cases[] = {
        {"http://", "https://example.org/x", "https://example.org/x"},
        {"http://", "mailto:a@example.org", "mailto:a@example.org"},
        {"mailto:", "mailto:a@example.org", "mailto:a@example.org"},
        {"http://", "example.org/x", "http://example.org/x"},
        {"http://", "localhost:8080/x", "http://localhost:8080/x"},
    };
    for (const auto& test : cases) {
        Open(u"https://example.org/");
        QLineEdit* pAddress = Control<QComboBox>(ItemDialog::Address)->lineEdit();
        pAddress->setText(QString::fromUtf8(test.pszShown));
        pAddress->setFocus();
        pAddress->end(false);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(test.pszPasted));
        QTest::keyClick(pAddress, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Text(ItemDialog::Address), QString::fromUtf8(test.pszResult)) << test.pszPasted;
    }
}

TEST_F(CAddChildItemDlgTest, OkRefusesABlankCaptionAndABarePrefixOnTheirField)
{
    // The third URL has blanks around it and capitals: the message quotes it without the blanks
    // but in its own case. An e-mail link is named by its own label, To instead of URL.
    const struct {
        const char16_t* pszURL;
        const char* pszText;
        int nField;
        const char16_t* pszMessage;
    } cases[] = {
        {u"https://example.org/", "   ", ItemDialog::Text, u"Text: please enter a caption."},
        {u"http://", "Caption", ItemDialog::Address, u"URL: please enter the address after \"http://\"."},
        {u" HTTPS:// ", "Caption", ItemDialog::Address, u"URL: please enter the address after \"HTTPS://\"."},
        {u"mailto:", "Caption", ItemDialog::Address, u"To: please enter the e-mail address after \"mailto:\"."},
    };
    for (const auto& test : cases) {
        CAddChildItemDlg& dlg = Open(test.pszURL);
        Activate();
        Control<QLineEdit>(ItemDialog::Text)->setText(QString::fromUtf8(test.pszText));
        QueueMessageBoxAnswer(IDOK);
        QTest::mouseClick(Control<QPushButton>(IDOK), Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(TakeAnsweredMessageBoxes(), std::vector<std::u16string>{test.pszMessage});
        // An editable list is the focus proxy of its edit field, so for Address the focus is
        // reported on the list itself.
        EXPECT_EQ(QApplication::focusWidget(), Control(test.nField)) << test.pszText;
    }
}

TEST_F(CAddChildItemDlgTest, Targets)
{
    // _PARENT is recognised in spite of its capitals and comes back in small letters.
    Open(u"http://example.org", u"_PARENT");
    EXPECT_EQ(Text(ItemDialog::Target), QStringLiteral("Open in another window or frame"));
    EXPECT_TRUE(Enabled(ItemDialog::TargetValue));
    EXPECT_EQ(Text(ItemDialog::TargetValue), QStringLiteral("_parent"));
    EXPECT_EQ(OK().m_strTarget, u"_parent");

    // _b shares its start with _blank, yet it has to pass as a name of its own and not be
    // completed.
    Open(u"http://example.org", u"_b");
    EXPECT_EQ(Text(ItemDialog::TargetValue), QStringLiteral("_b"));
    EXPECT_EQ(OK().m_strTarget, u"_b");

    Open(u"http://example.org", u"mainFrame");
    Choose(ItemDialog::Target, QStringLiteral("Open in a new browser window"));
    EXPECT_FALSE(Enabled(ItemDialog::TargetValue));
    EXPECT_EQ(OK().m_strTarget, u"_blank");
}

TEST_F(CAddChildItemDlgTest, IconsAndTheCaption)
{
    CAddChildItemDlg& dlg = Open(u"");
    Choose(ItemDialog::Icon, QStringLiteral("(None)"));
    EXPECT_TRUE(Enabled(IDOK));
    Control<QLineEdit>(ItemDialog::Text)->clear();
    EXPECT_FALSE(Enabled(IDOK));
    QTest::keyClicks(Control<QLineEdit>(ItemDialog::Text), QStringLiteral("  "));
    EXPECT_TRUE(Enabled(IDOK));  // blanks are refused when OK is pressed
    // Added to the two blanks already typed, this makes "  x ", which OK accepts because something
    // other than blanks is there.
    QTest::keyClicks(Control<QLineEdit>(ItemDialog::Text), QStringLiteral("x "));
    EXPECT_EQ(OK().m_strIcon, u"");
    EXPECT_EQ(dlg.m_strText, u"  x ");  // kept as typed

    // An icon the table does not have shows as none and is kept unless another is picked.
    Open(u"", u"", false, u"not-an-icon");
    EXPECT_EQ(Text(ItemDialog::Icon), QStringLiteral("(None)"));
    EXPECT_EQ(OK().m_strIcon, u"not-an-icon");
}

TEST_F(CAddChildItemDlgTest, OkRemembersAddressesButNotPageLinks)
{
    auto entries = [this] {
        QStringList list;
        for (int i = 0; i < Control<QComboBox>(ItemDialog::Address)->count(); ++i)
            list.append(Control<QComboBox>(ItemDialog::Address)->itemText(i));
        return list;
    };
    Open(u"https://example.org/a");
    EXPECT_TRUE(entries().isEmpty());
    OK();
    Open(u"./about.html#team");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("https://example.org/a")});
    EXPECT_EQ(Text(ItemDialog::Address), QStringLiteral("./about.html#team"));
    OK();
    Open(u"mailto:info@example.org");
    OK();
    // Cancel remembers nothing.
    Open(u"https://example.org/cancelled");
    QTest::mouseClick(Control<QPushButton>(IDCANCEL), Qt::LeftButton);
    Open(u"");
    // An e-mail address is of another kind than the web addresses the list keeps.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("https://example.org/a")});
}

TEST_F(CAddChildItemDlgTest, TheListOffersWebAddressesAndDeleteRemovesOne)
{
    // After this loop the list holds a, b and c in that order, which the row numbers below depend
    // on.
    for (const char16_t* pszURL : {u"https://a.example/", u"https://b.example/", u"https://c.example/"}) {
        Open(pszURL);
        OK();
    }
    // An entry of another kind that an older editor stored is kept in the store but not offered.
    Open(u"mailto:x@example.org");
    auto* pAddress = Control<QComboBox>(ItemDialog::Address);
    auto* pView = qobject_cast<QListView*>(pAddress->view());
    // The three entries stay in the list and only their rows are hidden, so the count alone does
    // not tell what is offered.
    ASSERT_EQ(pAddress->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pView->isRowHidden(i)) << i;  // not offered for an e-mail address

    Open(u"https://z.example/");
    pAddress = Control<QComboBox>(ItemDialog::Address);
    pView = qobject_cast<QListView*>(pAddress->view());
    EXPECT_FALSE(pView->isRowHidden(1));
    pAddress->showPopup();
    pView->setCurrentIndex(pView->model()->index(1, 0));
    // Sent to the open list's view, not to the address field, where Shift+Delete can mean cut.
    QTest::keyClick(pView, Qt::Key_Delete, Qt::ShiftModifier);
    QStringList shown;
    for (int i = 0; i < pAddress->count(); ++i)
        shown.append(pAddress->itemText(i));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("https://a.example/"), QStringLiteral("https://c.example/")}));
    EXPECT_EQ(Text(ItemDialog::Address), QStringLiteral("https://z.example/"));
    pAddress->hidePopup();
    QTest::mouseClick(Control<QPushButton>(IDCANCEL), Qt::LeftButton);

    // Gone for good, also after a Cancel.
    Open(u"");
    shown.clear();
    for (int i = 0; i < Control<QComboBox>(ItemDialog::Address)->count(); ++i)
        shown.append(Control<QComboBox>(ItemDialog::Address)->itemText(i));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("https://a.example/"), QStringLiteral("https://c.example/")}));
}

TEST_F(CAddChildItemDlgTest, SelectChoosesAPageInThePicker)
{
    Open(u"", u"", true);
    WhenModal<CSelectPageDlg>([&](CSelectPageDlg& picker) {
        auto* pTree = picker.findChild<QTreeWidget*>(QString::number(PagePicker::Tree));
        const QList<QTreeWidgetItem*> found =
            pTree->findItems(QStringLiteral("About"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        // An item view takes mouse events on its viewport, and visualItemRect is in the viewport's
        // coordinates.
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualItemRect(found[0]).center());
        QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    QTest::mouseClick(Control<QPushButton>(ItemDialog::Select), Qt::LeftButton);
    EXPECT_EQ(Text(ItemDialog::PageName), QStringLiteral("About"));
    EXPECT_EQ(Text(ItemDialog::LinkTo), QStringLiteral("Page in this project"));
    EXPECT_EQ(Text(ItemDialog::Bookmark), QStringLiteral(""));
    Choose(ItemDialog::Bookmark, QStringLiteral("team"));
    EXPECT_EQ(OK().m_strURL, u"./about.html#team");

    // A cancelled picker changes nothing.
    Open(u"./about.html#team");
    WhenModal<CSelectPageDlg>([](CSelectPageDlg& picker) {
        QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
    });
    QTest::mouseClick(Control<QPushButton>(ItemDialog::Select), Qt::LeftButton);
    EXPECT_EQ(OK().m_strURL, u"./about.html#team");
}

TEST_F(CAddChildItemDlgTest, GrowsWithItsWindowKeepsItsCornerButtonsAndItsSize)
{
    CAddChildItemDlg& dlg = Open(u"./about.html");
    const QSize szLaidOut = dlg.size();
    EXPECT_EQ(dlg.minimumSize(), szLaidOut);
    // At its smallest every control lies whole inside the window, OK and Cancel too.
    dlg.resize(szLaidOut - QSize(150, 100));
    EXPECT_EQ(dlg.size(), szLaidOut);
    for (const QWidget* pControl : dlg.findChildren<QWidget*>()) {
        // findChildren goes down all levels, and a geometry is relative to the parent, so only
        // direct children can be compared with the window's rectangle.
        if (pControl->parentWidget() == &dlg && pControl->isVisible())
            EXPECT_TRUE(dlg.rect().contains(pControl->geometry())) << pControl->objectName().toStdString();
    }
    EXPECT_TRUE(SavePicture(PictureOf(dlg), QStringLiteral("CAddChildItemDlg-minimum")));

    const QRect rcText = Control(ItemDialog::Text)->geometry();
    const QRect rcSelect = Control(ItemDialog::Select)->geometry();
    const QRect rcOK = Control(IDOK)->geometry();
    // Growing by 200 by 100 tests three anchorings: Text widens by 200, Select moves right by 200,
    // and OK moves by both since it is tied to the bottom right corner.
    dlg.resize(szLaidOut + QSize(200, 100));
    EXPECT_EQ(Control(ItemDialog::Text)->geometry(), rcText.adjusted(0, 0, 200, 0));
    // Address is hidden here but has to grow too, as another link kind can bring it up in the
    // enlarged window.
    EXPECT_EQ(Control(ItemDialog::PageName)->width(), Control(ItemDialog::Address)->width());
    EXPECT_EQ(Control(ItemDialog::Select)->geometry(), rcSelect.translated(200, 0));
    EXPECT_EQ(Control(IDOK)->geometry(), rcOK.translated(200, 100));
    // The window goes back to normal before closing, so the size expected next time is the
    // enlarged one, not the maximized one.
    dlg.showMaximized();
    EXPECT_TRUE(dlg.isMaximized());
    dlg.showNormal();
    // Closed at that size, it opens at that size next time.
    QTest::mouseClick(Control<QPushButton>(IDCANCEL), Qt::LeftButton);
    EXPECT_EQ(Open(u"").size(), szLaidOut + QSize(200, 100));
}
