// The properties sheet over its copies, driven through its real widgets by the user-action player.
#include "editor/PropertiesSheet.h"
#include "boundary/DialogControls.h"
#include "platform/qtwidgets/ControlIds.h"
#include "platform/qtwidgets/ModuleApplication.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "platform/qtwidgets/player/ActionPlayer.h"
#include "platform/qtwidgets/player/ActionScript.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestMenus.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Plays short text scripts against the properties sheet and checks what reaches the working copies
// it was given. Run parses a script, starts the player and then opens the sheet, which holds the
// call until the script or the player closes it. In the scripts, "click 1" is OK, "click 2" Cancel
// and "click 9" Help. Captured links, queued message box answers and the host's keep function are
// set outside the fixture's members, so tests set them before Run and collect or reset them
// afterwards.
class PropertiesSheet : public ::testing::Test {
protected:
    PropertiesSheet()
    {
        m_Copies.m_pSiteStructure = &m_Site;
        // Help looks for the manual in this file's folder, which gives the PDF path expected
        // further down.
        m_Copies.m_strModulePath = u"/opt/vantra/vantramenu.cvx64";
        m_Copies.m_MenuItems = {MakeItem(u"Home", u"./index.html"), MakeItem(u"Blog", u"https://example.com/blog")};
        m_Copies.m_MenuItems[1].m_Children = {MakeItem(u"Design")};
        // Values the style page shows without an entry of their own.
        m_Copies.m_Style = DefaultStyle();
        m_Copies.m_Style.m_strFontName = u"No Such Typeface";
        m_Copies.m_Style.m_nFontSize = 17;
        // The list has no entry for 7. OK turns it into -1 once the style page has been shown, and
        // leaves it at 7 otherwise.
        m_Copies.m_Style.m_nFontStyle = 7;
    }
    // Also reached when an ASSERT ends a test early, so capturing does not carry over into the
    // next test.
    void TearDown() override { CaptureDesktopUrls(false); }

    // Runs the sheet under the script; the player's failure, or empty.
    QString Run(const char* pszScript, bool& bOK)
    {
        CParsedScript script = ParseActionScript(pszScript, g_NamedControls);
        EXPECT_FALSE(script.strError) << script.strError->toStdString();
        CActionPlayer player(std::move(script.actions));
        // Has to come before the sheet opens: RunPropertiesSheet does not return until the sheet
        // is closed, and the player works during that time.
        player.Start();
        bOK = RunPropertiesSheet(m_Copies) == ESheetResult::ok;
        return player.Conclude();
    }

    // Declared before m_Copies, which points to it, and therefore destroyed after it.
    CXmlDocument m_Site;
    CPropertiesWork m_Copies;
};

}  // namespace

TEST_F(PropertiesSheet, OkWithoutTheStyleTabGivesTheSettingsBackAsTheyCame)
{
    const CStyleSettings before = m_Copies.m_Style;
    bool bOK = false;
    EXPECT_EQ(Run("expect-window Vantra Menu\nclick 1\n", bOK), "");
    EXPECT_TRUE(bOK);
    // The style page was not opened, so even the size 17 and the style 7, which its lists cannot
    // show, come back unchanged.
    EXPECT_EQ(m_Copies.m_Style, before);
    ASSERT_EQ(m_Copies.m_MenuItems.size(), 2u);
    EXPECT_EQ(m_Copies.m_MenuItems[1].m_Children[0].m_strText, u"Design");
}

TEST_F(PropertiesSheet, OkAfterTheStyleTabStoresWhatItsControlsShow)
{
    bool bOK = false;
    // Nothing follows the control's name because the size box is expected to be blank: 17 is not
    // among its entries.
    EXPECT_EQ(Run("page Style\nexpect StylePage::Size \nclick 1\n", bOK), "");
    EXPECT_TRUE(bOK);
    // Font and size are written only when picked; the style index comes back as the list shows it.
    EXPECT_EQ(m_Copies.m_Style.m_strFontName, u"No Such Typeface");
    EXPECT_EQ(m_Copies.m_Style.m_nFontSize, 17);
    EXPECT_EQ(m_Copies.m_Style.m_nFontStyle, -1);
}

TEST_F(PropertiesSheet, CancelAfterEditsOnBothPagesGivesNothingBack)
{
    const std::vector<CMenuItem> items = m_Copies.m_MenuItems;
    const CStyleSettings style = m_Copies.m_Style;
    // Starts as the opposite of the expected result, so the check below proves that Run has set
    // it.
    bool bOK = true;
    // The edits make Cancel ask whether to discard them. The script has no answer for that, and
    // the player then closes the sheet unsaved.
    EXPECT_EQ(Run("select Menu / Home\nclick GeneralPage::Delete\npage Style\nchoose StylePage::Size 18\ntype "
                  "StylePage::BackText \nclick 2\n",
                  bOK),
              "");
    EXPECT_FALSE(bOK);
    EXPECT_EQ(m_Copies.m_Style, style);
    ASSERT_EQ(m_Copies.m_MenuItems.size(), items.size());
    EXPECT_EQ(m_Copies.m_MenuItems[0].m_strText, u"Home");
}

TEST_F(PropertiesSheet, EditsOnBothPagesComeBackOnOk)
{
    bool bOK = false;
    // "type" with no text after the control empties the field, which is why the back text is
    // expected to be empty below.
    EXPECT_EQ(Run("select Menu / Home\nclick GeneralPage::Delete\npage Style\nchoose StylePage::Size 18\ntype "
                  "StylePage::BackText \ntype StylePage::PaddingBottom 250\nclick 1\n",
                  bOK),
              "");
    EXPECT_TRUE(bOK);
    // With Home deleted, Blog moves up to index 0.
    ASSERT_EQ(m_Copies.m_MenuItems.size(), 1u);
    EXPECT_EQ(m_Copies.m_MenuItems[0].m_strText, u"Blog");
    EXPECT_EQ(m_Copies.m_Style.m_nFontSize, 18);
    EXPECT_EQ(m_Copies.m_Style.m_strBackText, u"");
    EXPECT_EQ(m_Copies.m_Style.m_nPaddingBottom, 250);
}

TEST_F(PropertiesSheet, HelpOnEitherPageOpensTheManualAndNoApplyIsOffered)
{
    CaptureDesktopUrls(true);
    bool bOK = true;
    EXPECT_EQ(Run("click 9\npage Style\nclick 9\nclick 2\n", bOK), "");
    const QUrl manual = QUrl::fromLocalFile("/opt/vantra/vantramenu.pdf");
    // The PDF is opened without a section, so both pages ask for the same URL.
    EXPECT_EQ(TakeCapturedDesktopUrls(), (std::vector<QUrl>{manual, manual}));
    // A script that names a control the sheet lacks fails, and Run returns the player's message.
    EXPECT_EQ(Run("click 12321\n", bOK).contains("no control 12321"), true);  // the Apply button's number
}

TEST_F(PropertiesSheet, HelpOpensTheWebManualAtTheSectionOfTheWindowInFront)
{
    QTemporaryDir module;
    ASSERT_TRUE(module.isValid());
    const QString strManual = module.filePath(QStringLiteral("vantramenu-manual"));
    ASSERT_TRUE(QDir().mkpath(strManual));
    // One page for each window that can be in front when help is asked for.
    for (const char* pszSection : {"general-page", "style-page", "item-dialog", "page-picker"}) {
        QFile page(strManual + '/' + pszSection + ".html");
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    }
    // The module file itself is not created; the path serves to find the manual folder beside it.
    m_Copies.m_strModulePath = module.filePath(QStringLiteral("vantramenu.cvx64")).toStdU16String();
    CaptureDesktopUrls(true);
    bool bOK = true;
    // The sheet's Help button and F1 on each page; F1 in the item dialog and in its page picker, as
    // soon as each is open.
    EXPECT_EQ(Run("click 9\npage Style\nkey F1\npage General\nselect Menu / Home\nclick GeneralPage::Edit\nkey F1\n"
                  "choose ItemDialog::LinkTo Page in this project\nclick ItemDialog::Select\nkey F1\nclick 2\nclick "
                  "2\nclick 2\n",
                  bOK),
              "");
    const auto section = [&](const char* pszName) { return QUrl::fromLocalFile(strManual + '/' + pszName + ".html"); };
    // The order follows the script: Help on the first page, then F1 on the style page, in the item
    // dialog and in the picker.
    EXPECT_EQ(TakeCapturedDesktopUrls(), (std::vector<QUrl>{section("general-page"), section("style-page"),
                                                            section("item-dialog"), section("page-picker")}));
    EXPECT_EQ(TakeAnsweredMessageBoxes(), std::vector<std::u16string>{});

    // Without a program that shows it, the message names the page.
    CaptureDesktopUrls(true, false);
    // The failure is reported in a message box during the run, so its answer has to be waiting.
    QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(Run("page Style\nclick 9\nclick 2\n", bOK), "");
    EXPECT_EQ(TakeAnsweredMessageBoxes(),
              std::vector<std::u16string>{u"No program on this computer could show the manual. It is the web page " +
                                          (strManual + "/style-page.html.").toStdU16String()});
}

TEST_F(PropertiesSheet, AHostThatCannotKeepTheEditLeavesTheSheetOpenForAnotherOk)
{
    std::vector<std::string> log;
    // The log records the order of the calls, and with each take the number of top-level entries
    // handed over.
    m_Copies.m_fnTake = [&log](const CPropertiesWork& taken) {
        log.push_back("take " + std::to_string(taken.m_MenuItems.size()));
    };
    m_Copies.m_fnPutBack = [&log] { log.push_back("put back"); };
    int nKeeps = 0;
    const CHostKeep keep = [&]() -> std::u16string {
        log.push_back("keep");
        // A text means the host could not keep the edit, an empty one that it did. Only the first
        // call fails.
        return ++nKeeps == 1 ? u"menu.vproj: cannot write: No space left on device" : u"";
    };
    // The address of a local is handed over, so it is taken back with nullptr after the run,
    // before keep goes out of scope.
    SetHostKeep(&keep);
    QueueMessageBoxAnswer(IDOK);
    bool bOK = false;
    // The first OK fails and the sheet stays, with the tree as it was edited; the second one holds.
    EXPECT_EQ(Run("select Menu / Home\nclick GeneralPage::Delete\nclick 1\nexpect-window Vantra Menu\n"
                  "expect-tree Menu\\n  Blog\\n    Design\nclick 1\n",
                  bOK),
              "");
    SetHostKeep(nullptr);
    EXPECT_TRUE(bOK);
    EXPECT_TRUE(m_Copies.m_bTaken);
    // The failed keep is followed by a put back, the successful one is not. Both takes carry one
    // entry, the edited menu.
    EXPECT_EQ(log, (std::vector<std::string>{"take 1", "keep", "put back", "take 1", "keep"}));
    const std::vector<std::u16string> boxes = TakeAnsweredMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(u"No space left on device"), std::u16string::npos);
}

TEST_F(PropertiesSheet, CancelAfterAFailedKeepLeavesTheObjectPutBack)
{
    std::vector<std::string> log;
    m_Copies.m_fnTake = [&log](const CPropertiesWork&) { log.push_back("take"); };
    m_Copies.m_fnPutBack = [&log] { log.push_back("put back"); };
    const CHostKeep keep = [] { return std::u16string(u"menu.vproj: cannot write: Read-only file system"); };
    SetHostKeep(&keep);
    QueueMessageBoxAnswer(IDOK);
    bool bOK = true;
    EXPECT_EQ(Run("click 1\nclick 2\n", bOK), "");
    SetHostKeep(nullptr);
    // Removes the failure message from the record, so that a later test does not find it.
    TakeAnsweredMessageBoxes();
    EXPECT_FALSE(bOK);
    EXPECT_FALSE(m_Copies.m_bTaken);
    // The put back belongs to the failed OK; the Cancel after it adds no second one.
    EXPECT_EQ(log, (std::vector<std::string>{"take", "put back"}));
}

TEST_F(PropertiesSheet, OneHistoryUndoesAndRedoesEditsOnBothPagesInTurn)
{
    // A text that is not empty, so that undoing the typing has a visible value to return to.
    m_Copies.m_Style.m_strBackText = u"back";
    // Copied after the line above, so the final comparison includes that text.
    const CStyleSettings style = m_Copies.m_Style;
    bool bOK = true;
    // A delete on the first page, then a size, a back text and a font style on the second; each
    // Ctrl+Z takes back one, the newest first, whichever page is in front.
    EXPECT_EQ(Run("select Menu / Home\nclick GeneralPage::Delete\npage Style\nchoose StylePage::Size 18\ntype "
                  "StylePage::BackText zur\xC3\xBC"
                  "ck\nchoose StylePage::FontStyle bold\n"
                  "key Ctrl+Z\nexpect StylePage::FontStyle \nexpect StylePage::BackText zur\xC3\xBC"
                  "ck\n"
                  "key Ctrl+Z\nexpect StylePage::BackText back\nexpect StylePage::Size 18\n"
                  "key Ctrl+Z\nexpect StylePage::Size \n"
                  "key Ctrl+Z\npage General\nexpect-tree Menu\\n  Home\\n  Blog\\n    Design\n"
                  "click 2\n",
                  bOK)
                  .toStdString(),
              "");
    EXPECT_FALSE(bOK);
    EXPECT_EQ(TakeAnsweredMessageBoxes(), std::vector<std::u16string>{});  // everything undone: nothing asked
    EXPECT_EQ(m_Copies.m_Style, style);
}

TEST_F(PropertiesSheet, RedoneStyleValuesAreWhatOkStores)
{
    bool bOK = false;
    // The two undos take back italic and then the padding, and the redo brings back the padding
    // alone: 250 is stored, italic is not.
    EXPECT_EQ(Run("page Style\nchoose StylePage::Size 18\ntype StylePage::PaddingBottom 250\nchoose "
                  "StylePage::FontStyle italic\n"
                  "key Ctrl+Z\nkey Ctrl+Z\nkey Ctrl+Y\nclick 1\n",
                  bOK),
              "");
    EXPECT_TRUE(bOK);
    EXPECT_EQ(m_Copies.m_Style.m_nFontSize, 18);
    EXPECT_EQ(m_Copies.m_Style.m_nPaddingBottom, 250);
    EXPECT_EQ(m_Copies.m_Style.m_nFontStyle, -1);  // italic undone: the list shows no style, as when opened
}

TEST_F(PropertiesSheet, ScriptsAnswerTheDiscardQuestion)
{
    // bSaved is the expected outcome of the sheet, nItems the number of top-level entries left in
    // the copies: 1 if the delete was saved, 2 if it was dropped or undone.
    struct CCase {
        const char* pszScript;
        bool bSaved;
        size_t nItems;
    };
    const CCase cases[] = {
        {"select Menu / Home\nclick GeneralPage::Delete\nclick 2\nanswer Discard\n", false, 2},
        {"select Menu / Home\nclick GeneralPage::Delete\nkey Escape\nanswer Keep editing\nexpect-window Vantra "
         "Menu\nclick 1\n",
         true, 1},
        {"select Menu / Home\nclick GeneralPage::Delete\nclick 2\nanswer Keep editing\nselect Menu / Blog\nkey "
         "Ctrl+Z\nclick 1\n",
         true, 2},
        // A script that ends with the question, or the sheet after it, open cancels unsaved.
        {"select Menu / Home\nclick GeneralPage::Delete\nclick 2\n", false, 2},
        {"select Menu / Home\nclick GeneralPage::Delete\nclick 2\nanswer Keep editing\n", false, 2},
    };
    for (const CCase& c : cases) {
        // Set anew for each case, since a saved delete leaves the copies with Blog alone.
        m_Copies.m_MenuItems = {MakeItem(u"Home", u"./index.html"), MakeItem(u"Blog", u"https://example.com/blog")};
        // The opposite of the expected value, so a result left unset would show.
        bool bOK = !c.bSaved;
        EXPECT_EQ(Run(c.pszScript, bOK), "") << c.pszScript;
        EXPECT_EQ(bOK, c.bSaved) << c.pszScript;
        EXPECT_EQ(m_Copies.m_MenuItems.size(), c.nItems) << c.pszScript;
    }
}
