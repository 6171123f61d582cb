/*
 * Drives a property sheet through its tabs and buttons and compares the order of calls its pages
 * receive. A page is initialised when it is first shown, and leaving it saves its fields, which a
 * bad field can refuse. OK first leaves the active page and then goes to the pages created so far;
 * Cancel goes to those pages without saving. The pages of a test write to one shared log, so the
 * order across pages is visible too. Help, the modal loop and the finished layout are covered at
 * the end.
 */
#include "platform/qtwidgets/DialogTemplate.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "platform/qtwidgets/PropertySheet.h"

#include "tests/support/Pictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A page with one integer field that logs what the sheet asks of it.
class CLoggingPage : public CPropertyPage {
public:
    // The log is held by reference and must outlive the page.
    CLoggingPage(std::u16string_view strCaption, std::vector<std::u16string>& log)
        : CPropertyPage(200, strCaption), m_Log(log)
    {
        SetTemplateSize(150, 80);
    }

    int32_t m_nValue = 5;

protected:
    void CreateControls() override
    {
        CDialogTemplate dlg(*this);
        dlg.Add<QLineEdit>(300, 7, 7, 60, 14);
    }
    // The entry is written before the base class is called, here and in the two activation
    // overrides, so an attempt is logged even when the base class refuses it.
    bool OnInitDialog() override
    {
        Log(u"init");
        return CPropertyPage::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 300, m_nValue); }
    bool OnSetActive() override
    {
        Log(u"set-active");
        return CPropertyPage::OnSetActive();
    }
    bool OnKillActive() override
    {
        Log(u"kill-active");
        return CPropertyPage::OnKillActive();
    }
    // Nothing is saved here. The field was already exchanged when the page was left, which is why
    // the tab test finds the new value before OK is pressed.
    void OnOK() override { Log(u"ok"); }
    void OnCancel() override { Log(u"cancel"); }
    void OnHelp() override { Log(u"help"); }

private:
    // Entries read like "General init": the caption, a blank and the event.
    void Log(std::u16string_view strWhat) { m_Log.push_back(GetCaption() + u" " + std::u16string(strWhat)); }

    std::vector<std::u16string>& m_Log;
};

class PropertySheet : public ::testing::Test {
protected:
    PropertySheet()
    {
        // The sheet and the first page have help but Style does not, which the help test needs to
        // see the button change.
        m_Sheet.m_dwFlags |= PSH_HASHELP;
        m_General.m_dwFlags |= PSP_HASHELP;
        m_Sheet.AddPage(&m_General);
        m_Sheet.AddPage(&m_Style);
    }
    void TearDown() override { TakeAnsweredMessageBoxes(); }

    QTabBar* Tabs() const { return FindControl<QTabBar>(&m_Sheet, AFX_IDC_TAB_CONTROL); }
    QPushButton* Button(int nID) const { return FindControl<QPushButton>(&m_Sheet, nID); }
    // Works only on a page that has been shown; before that its controls do not exist and
    // GetDlgItem gives null.
    void SetField(CPropertyPage& page, const QString& strText) { page.GetDlgItem<QLineEdit>(300)->setText(strText); }

    // Declared before the pages, which bind a reference to it in their initialisers.
    std::vector<std::u16string> m_Log;
    // Pages declared before the sheet outlive it: the sheet must give them back, not delete them.
    CLoggingPage m_General{u"General", m_Log};
    CLoggingPage m_Style{u"Style", m_Log};
    CPropertySheet m_Sheet{u"Vantra Menu"};
};

TEST_F(PropertySheet, OnlyTheFirstPageIsInitialisedWhenTheSheetOpens)
{
    m_Sheet.Create();
    EXPECT_EQ(m_Sheet.windowTitle(), "Vantra Menu");
    EXPECT_EQ(m_Log, (std::vector<std::u16string>{u"General init", u"General set-active"}));
    EXPECT_TRUE(m_General.IsCreated());
    EXPECT_FALSE(m_Style.IsCreated());
    EXPECT_EQ(m_Style.GetDlgItem(300), nullptr);
    // The tab takes its text from the caption, so it is there although the page has no controls
    // yet.
    EXPECT_EQ(Tabs()->tabText(1), "Style");
}

TEST_F(PropertySheet, OkReachesOnlyThePagesThatWereShown)
{
    m_Sheet.Create();
    m_Log.clear();
    Button(IDOK)->click();
    EXPECT_EQ(m_Sheet.result(), IDOK);
    // Style was never created, so it gets no call at all and its member keeps the initial 5.
    EXPECT_EQ(m_Log, (std::vector<std::u16string>{u"General kill-active", u"General ok"}));
    EXPECT_EQ(m_Style.m_nValue, 5);
}

TEST_F(PropertySheet, ChoosingATabLeavesThePageFirstAndReloadsOnReturn)
{
    m_Sheet.Create();
    m_Log.clear();
    SetField(m_General, "8");
    Tabs()->setCurrentIndex(1);
    Tabs()->setCurrentIndex(0);
    // General is left before Style is initialised, and coming back activates General without a
    // second "init".
    EXPECT_EQ(m_Log, (std::vector<std::u16string>{u"General kill-active", u"Style init", u"Style set-active",
                                                  u"Style kill-active", u"General set-active"}));
    EXPECT_EQ(m_General.m_nValue, 8);
    m_Log.clear();
    Button(IDOK)->click();
    // Style is no longer active, so it gets "ok" without another "kill-active"; it was already
    // asked when its tab was left.
    EXPECT_EQ(m_Log, (std::vector<std::u16string>{u"General kill-active", u"General ok", u"Style ok"}));
}

TEST_F(PropertySheet, APageThatRefusesToBeLeftKeepsItsTabAndTheSheetOpen)
{
    m_Sheet.Create();
    m_Sheet.show();
    SetField(m_General, "12px");
    // Each refused attempt raises one box, so an answer is queued before the tab change and
    // another before OK.
    QueueMessageBoxAnswer(IDOK);
    Tabs()->setCurrentIndex(1);
    // The tab bar changes its own index in setCurrentIndex, so the sheet has to set it back after
    // the refusal. That Style is still not created shows the refusal comes before the next page is
    // touched.
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    EXPECT_EQ(m_Sheet.GetActivePage(), &m_General);
    EXPECT_FALSE(m_Style.IsCreated());

    QueueMessageBoxAnswer(IDOK);
    Button(IDOK)->click();
    EXPECT_TRUE(m_Sheet.isVisible());
    EXPECT_EQ(TakeAnsweredMessageBoxes(), (std::vector<std::u16string>{g_szParseIntMessage, g_szParseIntMessage}));
    // OK stops at the failed leave, before any page hears of it.
    EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), u"General ok"), 0);
}

TEST_F(PropertySheet, CancelReachesTheShownPagesAndSavesNothing)
{
    m_Sheet.Create();
    SetField(m_General, "77");
    m_Log.clear();
    Button(IDCANCEL)->click();
    EXPECT_EQ(m_Sheet.result(), IDCANCEL);
    // There is no "kill-active" here, and without it the 77 is never exchanged into the member.
    EXPECT_EQ(m_Log, std::vector<std::u16string>{u"General cancel"});
    EXPECT_EQ(m_General.m_nValue, 5);
}

TEST_F(PropertySheet, HelpGoesToTheActivePageWhenItHasHelp)
{
    m_Sheet.Create();
    // isHidden() is asked because the sheet has not been shown: isVisible() would be false for any
    // of its buttons.
    EXPECT_FALSE(Button(IDHELP)->isHidden());
    EXPECT_TRUE(Button(IDHELP)->isEnabled());
    m_Log.clear();
    Button(IDHELP)->click();
    EXPECT_EQ(m_Log, std::vector<std::u16string>{u"General help"});
    m_Sheet.SetActivePage(1);
    // The button stays in place and is merely disabled, since Style lacks PSP_HASHELP.
    EXPECT_FALSE(Button(IDHELP)->isEnabled());
}

TEST(PropertySheetButtons, ThereIsNoApplyAndHelpOnlyWhenAsked)
{
    CPropertySheet sheet(u"Plain");
    std::vector<std::u16string> log;
    CLoggingPage page(u"Only", log);
    sheet.AddPage(&page);
    sheet.Create();
    std::vector<QString> visible;
    // The search also returns buttons that were made but hidden, so these are filtered out. The
    // comparison below depends on the order too: OK was made before Cancel.
    for (QPushButton* pButton : sheet.findChildren<QPushButton*>()) {
        if (!pButton->isHidden())
            visible.push_back(pButton->text());
    }
    EXPECT_EQ(visible, (std::vector<QString>{"OK", "Cancel"}));
}

TEST(PropertySheetModal, DoModalEndsWithTheButtonsAnswer)
{
    CPropertySheet sheet(u"Vantra Menu");
    std::vector<std::u16string> log;
    CLoggingPage page(u"General", log);
    sheet.AddPage(&page);
    // DoModal blocks until the sheet closes, so the click is scheduled beforehand and fires from
    // the modal event loop.
    QTimer::singleShot(0, &sheet, [&sheet] { FindControl<QPushButton>(&sheet, IDOK)->click(); });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The second round shows that the same sheet can be run again, and that closing it with
    // reject() counts as Cancel.
    QTimer::singleShot(0, &sheet, [&sheet] { sheet.reject(); });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

}  // namespace

namespace {

// A page laid out by its template: a group box, labels with mnemonics for their fields.
class CTemplatePage : public CPropertyPage {
public:
    explicit CTemplatePage(std::u16string_view strCaption) : CPropertyPage(600, strCaption)
    {
        SetTemplateSize(220, 120);
    }

protected:
    void CreateControls() override
    {
        CDialogTemplate dlg(*this);
        dlg.AddGroupBox(u"General", 7, 7, 206, 106);
        QLabel* pLabel = dlg.AddLabel(u"&Caption:", 15, 22, 50, 8);
        auto* pCaption = dlg.Add<QLineEdit>(601, 70, 20, 135, 14);
        // The buddy is what makes the label's mnemonic work: Alt+C moves the focus to this field.
        pLabel->setBuddy(pCaption);
        QLabel* pPadding = dlg.AddLabel(u"Padding &left:", 15, 42, 50, 8);
        auto* pLeft = dlg.Add<QLineEdit>(602, 70, 40, 40, 14);
        pPadding->setBuddy(pLeft);
    }
};

TEST(PropertySheetPicture, PagesFillTheSheetAboveItsButtons)
{
    CPropertySheet sheet(u"Vantra Menu");
    sheet.m_dwFlags |= PSH_HASHELP;
    CTemplatePage general(u"General");
    CTemplatePage style(u"Style");
    general.m_dwFlags |= PSP_HASHELP;
    sheet.AddPage(&general);
    sheet.AddPage(&style);
    sheet.Create();
    sheet.show();
    const QRect rcPage = general.geometry();
    // The page must be laid out at exactly the pixel size of its 220 by 120 unit template;
    // otherwise controls placed in units would be cut off or leave a gap.
    EXPECT_EQ(rcPage.size(), CDialogTemplate(general).MapDialogSize(220, 120));
    EXPECT_TRUE(SavePicture(PictureOf(sheet), "CPropertySheet"));
}

}  // namespace
