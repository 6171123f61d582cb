// CStylePage in a real sheet on the offscreen platform, driven by key and mouse events.
#include "controls/ColorPicker.h"
#include "controls/ColorPopup.h"
#include "controls/FontCombobox.h"
#include "editor/StylePage.h"
#include "boundary/DialogControls.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "platform/qtwidgets/PropertySheet.h"
#include "platform/qtwidgets/SpinButtonCtrl.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Puts one style page with known values into a sheet. The class hides the control numbers of the
// same name, which is why the tests write ::StylePage:: for those.
class StylePage : public ::testing::Test {
protected:
    StylePage()
    {
        // Tests change single fields of this style before Open, so that the controls start from
        // the changed values.
        m_Page.m_Style.m_strFontName = u"Arial";
        m_Page.m_Style.m_nFontSize = 10;
        m_Page.m_Style.m_crText = 0xFFFFFF;
        m_Page.m_Style.m_crBackground = 0x424242;
        m_Page.m_Style.m_crTextHover = 0x000000;
        m_Page.m_Style.m_crBackgroundHover = 0xA9A9A9;
        m_Page.m_Style.m_nFontStyle = 0;
        m_Page.m_Style.m_nPaddingLeft = 20;
        m_Page.m_Style.m_nPaddingTop = 15;
        m_Page.m_Style.m_nPaddingRight = 20;
        m_Page.m_Style.m_nPaddingBottom = 15;
        m_Page.m_Style.m_strBackText = u"back";
        m_Sheet.AddPage(&m_Page);
    }
    void TearDown() override
    {
        // Recorded message boxes and captured addresses are kept outside the fixture, so they are
        // cleared here lest the next test see them.
        TakeAnsweredMessageBoxes();
        CaptureDesktopUrls(false);
    }

    void Open()
    {
        m_Sheet.Create();
        m_Sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Sheet));
    }
    template <class T> T* Control(int nID) const { return m_Page.GetDlgItem<T>(nID); }
    QString Shown(int nCombo) const { return Control<QComboBox>(nCombo)->currentText(); }
    void Type(int nEdit, const QString& strText)
    {
        // Replaces the whole text by key events, as a user would. Delete is a step of its own so
        // that an empty strText clears the field, since there is then nothing to type over the
        // selection.
        auto* pEdit = Control<QLineEdit>(nEdit);
        pEdit->setFocus();
        pEdit->selectAll();
        QTest::keyClick(pEdit, Qt::Key_Delete);
        QTest::keyClicks(pEdit, strText);
    }
    // The sheet's OK, pressed with the mouse: true when the sheet closed.
    bool PressOK()
    {
        // A page that refuses its input keeps the sheet open, so visibility after the click tells
        // whether OK was accepted.
        QTest::mouseClick(FindControl<QPushButton>(&m_Sheet, IDOK), Qt::LeftButton);
        return !m_Sheet.isVisible();
    }

    // Declared before the sheet, which holds a pointer to it and is destroyed first.
    CStylePage m_Page;
    CPropertySheet m_Sheet{u"Vantra Menu"};
};

// The first installed font and one that is not installed under any prefix.
QString FirstFont()
{
    // A combo box made only for this question lists the installed fonts. The result is empty when
    // there are none.
    CFontCombobox fonts;
    return fonts.count() > 0 ? fonts.itemText(0) : QString();
}

}  // namespace

TEST_F(StylePage, AFontThatIsNotInstalledShowsByNameAndIsKept)
{
    m_Page.m_Style.m_strFontName = u"No Such Typeface";
    Open();
    EXPECT_EQ(Shown(::StylePage::Font), QStringLiteral("No Such Typeface (not installed)"));
    // QPixmap::save does not create folders, so the folder has to be there first.
    QDir().mkpath(VANTRA_PICTURE_DIR);
    EXPECT_TRUE(m_Sheet.grab().save(VANTRA_PICTURE_DIR "/CStylePage-font-not-installed.png"));
    EXPECT_TRUE(PressOK());
    // The suffix is for display only and must not find its way into the stored name.
    EXPECT_EQ(m_Page.m_Style.m_strFontName, u"No Such Typeface");
}

TEST_F(StylePage, PickingTheNotInstalledEntryAgainKeepsTheStoredName)
{
    m_Page.m_Style.m_strFontName = u"Gone Sans";
    Open();
    auto* pFonts = Control<QComboBox>(::StylePage::Font);
    // Needs the entry for the missing font and at least one installed font to move to.
    ASSERT_GE(pFonts->count(), 2);
    // Away to an installed font and back, with the keyboard of the closed list.
    pFonts->setFocus();
    // The missing font's entry stands above an installed one, so Down leaves it and Up comes back.
    QTest::keyClick(pFonts, Qt::Key_Down);
    EXPECT_NE(ToWide(Shown(::StylePage::Font)), u"Gone Sans (not installed)");
    QTest::keyClick(pFonts, Qt::Key_Up);
    EXPECT_EQ(Shown(::StylePage::Font), QStringLiteral("Gone Sans (not installed)"));
    EXPECT_TRUE(PressOK());
    EXPECT_EQ(m_Page.m_Style.m_strFontName, u"Gone Sans");
}

TEST_F(StylePage, AFamilyPrefixShowsItsFirstFaceAndKeepsTheStoredText)
{
    const QString strFirst = FirstFont();
    ASSERT_FALSE(strFirst.isEmpty());
    // With Arial as the first font the prefix would be "ari". Taking it from the first font in the
    // list makes that font the first match as well.
    const std::u16string strPrefix = ToWide(strFirst.left(3).toLower());
    m_Page.m_Style.m_strFontName = strPrefix;
    Open();
    EXPECT_EQ(Shown(::StylePage::Font), strFirst);
    EXPECT_TRUE(PressOK());
    // Only showing the matched face must not replace the shorter text that was stored.
    EXPECT_EQ(m_Page.m_Style.m_strFontName, strPrefix);
}

TEST_F(StylePage, PickingAFontOrASizeStoresIt)
{
    // 17 is not among the 26 sizes offered, so the list opens with nothing selected.
    m_Page.m_Style.m_nFontSize = 17;
    Open();
    auto* pSizes = Control<QComboBox>(::StylePage::Size);
    ASSERT_EQ(pSizes->count(), 26);
    EXPECT_EQ(pSizes->currentIndex(), -1);

    // The size stays 17 until the user picks one; the keyboard picks 18 as a person would.
    EXPECT_TRUE(m_Sheet.SetActivePage(0));
    EXPECT_EQ(m_Page.m_Style.m_nFontSize, 17);
    pSizes->setFocus();
    // The digits act as the list's keyboard search, and the size is stored at once, before OK is
    // pressed.
    QTest::keyClicks(pSizes, "18");
    EXPECT_EQ(pSizes->currentText(), "18");
    EXPECT_EQ(m_Page.m_Style.m_nFontSize, 18);

    auto* pFonts = Control<QComboBox>(::StylePage::Font);
    ASSERT_GT(pFonts->count(), 1);
    pFonts->setFocus();
    // End picks the last font in the list, whatever fonts are installed; the check below reads its
    // name from the same list.
    QTest::keyClick(pFonts, Qt::Key_End);
    EXPECT_TRUE(PressOK());
    EXPECT_EQ(m_Page.m_Style.m_strFontName, ToWide(pFonts->itemText(pFonts->count() - 1)));
    EXPECT_EQ(m_Page.m_Style.m_nFontSize, 18);
}

TEST_F(StylePage, AStyleOutsideTheListComesBackAsNone)
{
    // The list has four styles, indexes 0 to 3, so 7 selects nothing. Unlike the size, which stays
    // as stored, the style is then written back as -1.
    m_Page.m_Style.m_nFontStyle = 7;
    Open();
    auto* pStyles = Control<QComboBox>(::StylePage::FontStyle);
    EXPECT_EQ(pStyles->currentIndex(), -1);
    ASSERT_EQ(pStyles->count(), 4);
    EXPECT_EQ(pStyles->itemText(3), "bold italic");
    EXPECT_TRUE(PressOK());
    EXPECT_EQ(m_Page.m_Style.m_nFontStyle, -1);
}

TEST_F(StylePage, PaddingsAreTakenAsTypedAndRefusedWhenNotIntegersOrBelowZero)
{
    Open();
    Type(::StylePage::PaddingLeft, "0");
    Type(::StylePage::PaddingRight, "250");
    Type(::StylePage::PaddingBottom, "12px");
    Type(::StylePage::PaddingTop, "x");  // read after the bottom padding, so the bottom one is reported
    Type(::StylePage::BackText, "");
    // The answer is queued beforehand because the message box comes up during the click on OK.
    QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(PressOK());
    // Two fields are wrong but a single message appears: checking stops at the first one, which
    // also gets the focus.
    EXPECT_EQ(TakeAnsweredMessageBoxes(), std::vector<std::u16string>{u"Padding bottom: please enter an integer."});
    EXPECT_TRUE(Control<QLineEdit>(::StylePage::PaddingBottom)->hasFocus());

    // Blanks around a number are accepted, so this is read as 12.
    Type(::StylePage::PaddingBottom, " 12 ");
    Type(::StylePage::PaddingTop, "0");
    EXPECT_TRUE(PressOK());
    EXPECT_EQ(m_Page.m_Style.m_nPaddingLeft, 0);
    EXPECT_EQ(m_Page.m_Style.m_nPaddingRight, 250);
    EXPECT_EQ(m_Page.m_Style.m_nPaddingBottom, 12);
    EXPECT_EQ(m_Page.m_Style.m_nPaddingTop, 0);
    EXPECT_EQ(m_Page.m_Style.m_strBackText, u"");
}

TEST_F(StylePage, ANegativePaddingIsRefusedNamingItsField)
{
    // The third case is the lowest 32-bit integer: it is still read as a number and refused for
    // its sign. The case without a message stands last because it closes the sheet, after which
    // nothing more can be typed.
    const struct {
        int nEdit;
        const char* pszText;
        const char16_t* pszMessage;
    } cases[] = {
        {::StylePage::PaddingLeft, "-5", u"Padding left must be 0 or more."},
        {::StylePage::PaddingRight, "-1", u"Padding right must be 0 or more."},
        {::StylePage::PaddingTop, " -2147483648 ", u"Padding top must be 0 or more."},
        {::StylePage::PaddingBottom, "-0", nullptr},  // zero, however written
    };
    Open();
    for (const auto& test : cases) {
        Type(test.nEdit, test.pszText);
        if (test.pszMessage == nullptr) {
            EXPECT_TRUE(PressOK()) << test.pszText;
            continue;
        }
        QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(PressOK()) << test.pszText;
        EXPECT_EQ(TakeAnsweredMessageBoxes(), std::vector<std::u16string>{test.pszMessage});
        EXPECT_TRUE(Control<QLineEdit>(test.nEdit)->hasFocus()) << test.pszText;
        // Puts a valid value back, so that the next round's message is about its own field and not
        // this one.
        Type(test.nEdit, "7");
    }
}

TEST_F(StylePage, ArrowsStepWithinTheirRangeBesideTheirEdit)
{
    Open();
    auto* pSpin = Control<CSpinButtonCtrl>(::StylePage::PaddingLeftSpin);
    auto* pEdit = Control<QLineEdit>(::StylePage::PaddingLeft);
    ASSERT_EQ(pSpin->GetBuddy(), pEdit);
    // QRect::right() is the last column inside the rectangle, so one more means that the arrows
    // touch the edit without a gap.
    EXPECT_EQ(pSpin->geometry().left(), pEdit->geometry().right() + 1);
    EXPECT_EQ(pSpin->geometry().top(), pEdit->geometry().top());

    // Both points lie two pixels inside their edge, one in the upper arrow and one in the lower.
    const QPoint ptUp(pSpin->width() / 2, 2);
    const QPoint ptDown(pSpin->width() / 2, pSpin->height() - 3);
    QTest::mouseClick(pSpin, Qt::LeftButton, {}, ptUp);
    EXPECT_EQ(pEdit->text(), "21");
    QTest::mouseClick(pSpin, Qt::LeftButton, {}, ptDown);
    EXPECT_EQ(pEdit->text(), "20");

    // The arrows' range ends at 99, so Up from 250 goes to 99 and not to 251. At the lower end,
    // Down leaves 0 as it is.
    Type(::StylePage::PaddingLeft, "250");
    pEdit->setFocus();
    QTest::keyClick(pEdit, Qt::Key_Up);
    EXPECT_EQ(pEdit->text(), "99");
    Type(::StylePage::PaddingLeft, "0");
    QTest::keyClick(pEdit, Qt::Key_Down);
    EXPECT_EQ(pEdit->text(), "0");
    // The range limits only the arrows: a typed value beyond it is stored as it stands.
    Type(::StylePage::PaddingLeft, "1000");
    EXPECT_TRUE(PressOK());
    EXPECT_EQ(m_Page.m_Style.m_nPaddingLeft, 1000);
}

TEST_F(StylePage, ColoursComeFromThePickers)
{
    Open();
    EXPECT_EQ(Control<CColorPicker>(::StylePage::Background)->Color(), 0x424242u);
    EXPECT_EQ(Control<CColorPicker>(::StylePage::Text)->Color(), 0xFFFFFFu);
    EXPECT_EQ(Control<CColorPicker>(::StylePage::BackgroundHover)->Color(), 0xA9A9A9u);
    EXPECT_EQ(Control<CColorPicker>(::StylePage::TextHover)->Color(), 0x000000u);
    // One picker is changed, so that the checks below can tell the new colour from one that had to
    // stay.
    Control<CColorPicker>(::StylePage::TextHover)->SetColor(0x0000FF);
    EXPECT_TRUE(PressOK());
    EXPECT_EQ(m_Page.m_Style.m_crTextHover, 0x0000FFu);
    EXPECT_EQ(m_Page.m_Style.m_crBackground, 0x424242u);
}

TEST_F(StylePage, Picture)
{
    Open();
    QDir().mkpath(VANTRA_PICTURE_DIR);
    EXPECT_TRUE(m_Sheet.grab().save(VANTRA_PICTURE_DIR "/CStylePage.png"));
}

TEST_F(StylePage, HelpOpensTheManualBesideTheModule)
{
    m_Sheet.m_dwFlags |= PSH_HASHELP;
    m_Page.m_dwFlags |= PSP_HASHELP;
    // The manual's path comes from the module's: same folder and base name, with .cvx64 replaced
    // by .pdf.
    m_Page.m_strModulePath = u"/opt/vantra/vantramenu.cvx64";
    // Addresses are recorded from here on instead of being opened, so it has to come before Help
    // is pressed.
    CaptureDesktopUrls(true);
    Open();
    QTest::mouseClick(FindControl<QPushButton>(&m_Sheet, IDHELP), Qt::LeftButton);
    EXPECT_EQ(TakeCapturedDesktopUrls(), std::vector<QUrl>{QUrl::fromLocalFile("/opt/vantra/vantramenu.pdf")});
    EXPECT_EQ(TakeAnsweredMessageBoxes(), std::vector<std::u16string>{});
}

TEST_F(StylePage, HelpWithoutAViewerSaysSoNamingTheManualOncePerPress)
{
    m_Sheet.m_dwFlags |= PSH_HASHELP;
    m_Page.m_dwFlags |= PSP_HASHELP;
    m_Page.m_strModulePath = u"/opt/vantra/vantramenu.cvx64";
    // The second argument makes each attempt to open an address count as failed.
    CaptureDesktopUrls(true, false);
    Open();
    m_Sheet.activateWindow();
    // The F1 key below is sent to the sheet as the active window; being exposed, which Open waits
    // for, is not enough for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Sheet));
    // One answer for each of the two boxes, the first from the Help button and the second from F1.
    QueueMessageBoxAnswer(IDOK);
    QueueMessageBoxAnswer(IDOK);
    QTest::mouseClick(FindControl<QPushButton>(&m_Sheet, IDHELP), Qt::LeftButton);
    QTest::keyClick(&m_Sheet, Qt::Key_F1);
    EXPECT_EQ(TakeCapturedDesktopUrls().size(), 2u);  // one press, one viewer asked for
    const std::u16string strMessage =
        u"No program on this computer could show the manual. It is the PDF file "
        u"/opt/vantra/vantramenu.pdf.";
    // Both ways of asking for help give the same text, once each.
    EXPECT_EQ(TakeAnsweredMessageBoxes(), (std::vector<std::u16string>{strMessage, strMessage}));
}
