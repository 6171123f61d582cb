// vantra edit as a user runs it: the module's sheet in a real window, driven by a script of user
// actions on the offscreen platform, and once on a real X server.
#include "boundary/DialogControls.h"
#include "tests/host/NewProjectTest.h"
#include "tests/host/VantraRunner.h"
#include "tests/support/Files.h"
#include "tests/support/XvfbServer.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>

namespace {

// Settings that differ from the defaults in their environment alone. An entry is a name with an
// optional value; WrongUsageOpensNothing passes std::nullopt for variables that are to have no
// value.
CRunSettings WithEnvironment(std::vector<std::pair<std::string, std::optional<std::string>>> variables)
{
    CRunSettings settings;
    settings.m_Environment = std::move(variables);
    return settings;
}

// These tests work from outside: they run vantra edit with a script on the project file the base
// class provides, then judge the exit status, the error text, the file's bytes, or what a later
// show or emit reads from it. The base class also supplies m_scratch, which holds the side files.
class EditCommand : public CNewProjectTest {
protected:
    // The sheet offscreen, with the address history and the picker's last folder in a store of the
    // test's own rather than the user's.
    CRunSettings Offscreen() const
    {
        // The offscreen platform needs no display. Tests that want a real one append further
        // entries to this list and so keep the private store.
        return WithEnvironment(
            {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_CONFIG_HOME", m_scratch.Path("config").string()}});
    }
    CVantraResult Edit(const std::string& strScript, std::vector<std::string> extra = {})
    {
        return Edit(strScript, std::move(extra), Offscreen());
    }
    CVantraResult Edit(const std::string& strScript, std::vector<std::string> extra, const CRunSettings& settings)
    {
        // The "-" after --script stands for standard input, which is where RunVantra sends
        // strScript. Extra options follow it, as in: edit PROJECT --script - --breakpoint 1.
        std::vector<std::string> args = {"edit", m_strProject, "--script", "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunVantra(args, strScript, settings);
    }
    std::string Shown() { return RunVantra({"show", m_strProject}).strOut; }
    std::string Emitted(const std::string& strWhat, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {"emit", strWhat, m_strProject};
        args.insert(args.end(), extra.begin(), extra.end());
        // The exit status is dropped here, so a failed emit shows up through the text that the
        // caller then fails to find.
        return RunVantra(args).strOut;
    }
    // The edits of the new-user script, as show prints them.
    void ExpectNewUserEdits()
    {
        const std::string strShown = Shown();
        EXPECT_NE(strShown.find("items: 36\n"), std::string::npos) << strShown;
        // One search over adjacent lines checks order and nesting along with the text, since a
        // line in between would break the match. Two more spaces mean one level deeper: Press and
        // Events lie under Vantra News, Start is its sibling, and Work is one level up.
        EXPECT_NE(strShown.find("18      \"Vantra News\"  link \"https://example.com/news\"  icon \"newspaper-o\"\n"
                                "19        \"Press\"  collapsed\n"
                                "20        \"Events\"  collapsed\n"
                                "21      \"Start\"  link \"./index.html\"  collapsed\n"
                                "22    \"Work\"\n"),
                  std::string::npos)
            << strShown;
        EXPECT_NE(strShown.find("text: #FFFFFF on #FAEBD7\n"), std::string::npos);
        EXPECT_NE(strShown.find("padding: left 30, top 15, right 20, bottom 15\n"), std::string::npos);
    }
};

// Read once at program start, before the tests run, and shared by the offscreen run, the cancelled
// runs and the run on the X server.
const std::string g_strNewUser = ReadText(VANTRA_TEST_DATA "/edit/new-user.script");

void WriteFile(const std::string& strPath, const std::string& strText)
{
    // The temporary stream closes at the end of this statement, so the text is on file before a
    // caller starts vantra on it.
    std::ofstream(strPath, std::ios::binary) << strText;
}

// Width and height from a PNG's header chunk.
std::pair<uint32_t, uint32_t> PngSize(const std::string& strPath)
{
    const std::vector<uint8_t> bytes = ReadBytes(strPath);
    // Width and height are the two four-byte words at offsets 16 and 20, after the 8-byte
    // signature and the length and type of the header chunk, so 24 bytes are needed. A shorter
    // file yields 0 by 0, which matches no expected size.
    if (bytes.size() < 24)
        return {0, 0};
    // PNG stores numbers with the high byte first. The bytes 0, 0, 3, 132 give 3 * 256 + 132 =
    // 900.
    const auto word = [&](size_t n) {
        return uint32_t(bytes[n]) << 24 | uint32_t(bytes[n + 1]) << 16 | uint32_t(bytes[n + 2]) << 8 | bytes[n + 3];
    };
    return {word(16), word(20)};
}

// The example script of README.md, as printed: the fenced block after the words that introduce it.
std::string ReadmeExampleScript()
{
    const std::string strReadme = ReadText(VANTRA_README);
    const size_t nIntro = strReadme.find("replays user actions");
    // The opening fence must end its line directly after the backticks. One followed by a language
    // word would not match, and the search would run on to a later fence.
    const size_t nStart = strReadme.find("```\n", nIntro);
    const size_t nEnd = strReadme.find("```\n", nStart + 4);
    // All three positions are tested together because a failed search for the start still lets the
    // search for the end run, from position 3, and that one may well find something.
    if (nIntro == std::string::npos || nStart == std::string::npos || nEnd == std::string::npos)
        return std::string();
    // Four is the length of a fence with its line break. With nStart at 100 and nEnd at 160, the
    // script is the 56 characters from 104 on.
    return strReadme.substr(nStart + 4, nEnd - nStart - 4);
}

}  // namespace

TEST_F(EditCommand, ANewUsersEditsAreSavedAndPublished)
{
    const CVantraResult result = Edit(g_strNewUser);
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_EQ(result.strErr, "");
    ExpectNewUserEdits();

    // The output reflects the edits at once: the markup, the style rules and the icon font.
    const std::string strHtml = Emitted("html");
    EXPECT_NE(strHtml.find("href=\"https://example.com/news\""), std::string::npos);
    EXPECT_NE(strHtml.find("fa-newspaper-o"), std::string::npos);
    EXPECT_NE(Emitted("css").find("#FAEBD7"), std::string::npos);
    EXPECT_NE(Emitted("resources").find("fontawesome"), std::string::npos);
}

TEST_F(EditCommand, TheReadmesExampleRunsAsPrinted)
{
    const std::string strScript = ReadmeExampleScript();
    // Stops here if no block or a different block was picked out of the README, rather than
    // letting it surface as a puzzling result of the edit.
    ASSERT_NE(strScript.find("# OK of the sheet"), std::string::npos) << strScript;
    const CVantraResult result = Edit(strScript);
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    const std::string strShown = Shown();
    EXPECT_NE(strShown.find("      \"JavaScript\"\n"), std::string::npos) << strShown;
    EXPECT_NE(strShown.find("        \"News\"  link \"https://example.com/news\""), std::string::npos) << strShown;
    EXPECT_NE(strShown.find("padding: left 30,"), std::string::npos) << strShown;
}

// README and the manual name every control of the one header, each with its own number, and none
// that the header does not have.
TEST_F(EditCommand, ReadmeAndTheManualListTheNamesOfTheControlsHeaderWithTheirNumbers)
{
    std::set<std::pair<std::string, int>> expected;
    for (const auto& [strName, nID] : g_NamedControls)
        expected.emplace(strName, nID);
    // The set keeps equal pairs once, so a size below the table's length betrays a repeated entry.
    EXPECT_EQ(expected.size(), std::size(g_NamedControls)) << "a name given twice";
    // In both patterns group 1 is the number and group 2 the name. README puts the name in
    // backticks right after the number; the manual has descriptive words first and the name in
    // parentheses. Those words may not contain an opening parenthesis, a bar or a comma, which
    // keeps a number from being paired with the name of a later entry.
    const std::pair<const char*, std::regex> documents[] = {
        {VANTRA_README, std::regex(R"((\d+) `([A-Za-z]+::[A-Za-z]+)`)")},
        {VANTRA_MANUAL_TEXT, std::regex(R"((\d+) [^(|,]*\(([A-Za-z]+::[A-Za-z]+)\))")},
    };
    for (const auto& [pszDocument, entry] : documents) {
        const std::string strText = ReadText(pszDocument);
        std::set<std::pair<std::string, int>> listed;
        for (auto it = std::sregex_iterator(strText.begin(), strText.end(), entry); it != std::sregex_iterator(); ++it)
            listed.emplace((*it)[2].str(), std::stoi((*it)[1].str()));
        // Comparing whole sets catches a missing name, an extra name and a wrong number alike,
        // while a control mentioned several times in a document does no harm.
        EXPECT_EQ(listed, expected) << pszDocument;
    }
    // Scripts name them as the header does.
    const CVantraResult result = Edit("click GeneralPage::Remove\n");
    // Status 2 means the script cannot be accepted as written. A step that is well formed but
    // cannot be carried out, such as opening a page that does not exist, ends with status 1
    // instead.
    EXPECT_EQ(result.nStatus, 2);
    EXPECT_NE(result.strErr.find("script line 1: \"GeneralPage::Remove\" names no control"), std::string::npos)
        << result.strErr;
}

TEST_F(EditCommand, CancelAndAnOpenEndLeaveTheProjectByteForByte)
{
    const std::vector<uint8_t> before = ReadBytes(m_strProject);
    // Cuts the script just before its last "click 1", the OK of the sheet, so that the edits are
    // made but not confirmed.
    std::string strEdits = g_strNewUser.substr(0, g_strNewUser.rfind("click 1"));
    // The three endings are Cancel, the Escape key and a script that simply stops with the sheet
    // open. Each counts as a successful run, hence status 0 with an unchanged file.
    for (const std::string& strEnd : {std::string("click 2\n"), std::string("key Escape\n"), std::string()}) {
        const CVantraResult result = Edit(strEdits + strEnd);
        EXPECT_EQ(result.nStatus, 0) << strEnd << result.strErr;
        EXPECT_EQ(ReadBytes(m_strProject), before) << strEnd;
    }
}

TEST_F(EditCommand, OkWithoutChangesStoresTheSizeOfTheLayoutEdited)
{
    // OK without an edit still records the sheet's font size, 10, under key 1, beside the entries
    // for -1 and 0.
    ASSERT_EQ(Edit("click 1\n", {"--breakpoint", "1"}).nStatus, 0);
    EXPECT_NE(Shown().find("breakpoints: -1=10 0=10 1=10\n"), std::string::npos) << Shown();
}

TEST_F(EditCommand, ALayoutsSizeLeavesTheDesktopsAlone)
{
    // Size 8 is chosen while layout 2 is being edited, so it must land under key 2 alone. The font
    // line and the entries for -1 and 0 stay at 10.
    const CVantraResult result = Edit("page Style\nchoose 5042 8\nclick 1\n", {"--breakpoint", "2"});
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_NE(Shown().find("font: \"Arial\" 10 pt normal\n"), std::string::npos);
    EXPECT_NE(Shown().find("breakpoints: -1=10 0=10 2=8\n"), std::string::npos) << Shown();
    // At 96 pixels to 72 points, 10 points make 13.33 pixels and 8 points make 10.67, which round
    // to the 13px and 11px expected here.
    EXPECT_NE(Emitted("css").find("font-size: 13px"), std::string::npos);
    EXPECT_NE(Emitted("breakpoint-css", {"--breakpoint", "2"}).find("font-size: 11px"), std::string::npos);
}

TEST_F(EditCommand, ActionsThatCannotBeDoneStopTheRunAndSaveNothing)
{
    const std::vector<uint8_t> before = ReadBytes(m_strProject);
    const struct {
        const char* pszScript;
        const char* pszFound;
    } cases[] = {
        {"page Style\ntype 5062 30\nclick 5999\nclick 1\n", "script line 3: "},
        {"page Colours\n", "script line 1: "},
        {"select Menu / Nowhere\n", "script line 1: "},
        {"expect-window Something Else\n", "script line 1: the active window is \"Vantra Menu \u2013 "},
    };
    for (const auto& test : cases) {
        const CVantraResult result = Edit(test.pszScript);
        EXPECT_EQ(result.nStatus, 1) << test.pszScript;
        EXPECT_NE(result.strErr.find(test.pszFound), std::string::npos) << result.strErr;
        // A single line break means a single message: the run ends at the first failing step and
        // does not go on to report others.
        EXPECT_EQ(std::count(result.strErr.begin(), result.strErr.end(), '\n'), 1) << result.strErr;
        EXPECT_EQ(ReadBytes(m_strProject), before) << test.pszScript;
    }
}

TEST_F(EditCommand, APaddingThatIsNotAnIntegerOrBelowZeroKeepsTheSheetOpen)
{
    const std::vector<uint8_t> before = ReadBytes(m_strProject);
    // The message boxes are the module's, captioned "Vantra Menu" whatever the host is called.
    const CVantraResult result = Edit(
        "page Style\ntype 5062 12px\nclick 1\nexpect-window Vantra Menu\nanswer OK\nexpect 5062 12px\n"
        "type 5062 -5\nclick 1\nexpect-window Vantra Menu\nanswer OK\nexpect 5062 -5\ntype 5062 5\nclick 1\n");
    // Status 0 vouches for the steps inside the script too, because a step that fails ends the run
    // with 1. So both refused entries, 12px and -5, were still in the field after their message
    // was answered, and only the final 5 was accepted.
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_NE(Shown().find("padding: left 5, top 15"), std::string::npos);
    EXPECT_NE(ReadBytes(m_strProject), before);
}

TEST_F(EditCommand, AFailedSaveKeepsTheSheetOpenWithEveryChange)
{
    const std::vector<uint8_t> before = ReadBytes(m_strProject);
    // No file the process writes may grow beyond a few bytes: the project cannot be saved.
    CRunSettings small = Offscreen();
    small.m_nFileSize = 64;
    // Once the message is answered, the second expect-window is met by the sheet itself, whose
    // caption starts with the same words. The field still holds 30, another OK brings up the
    // message again, and Cancel finally ends the run normally.
    const CVantraResult result = Edit(
        "page Style\ntype 5062 30\nclick 1\nexpect-window Vantra Menu\nanswer OK\n"
        "expect-window Vantra Menu\nexpect 5062 30\nclick 1\nanswer OK\nclick 2\n",
        {}, small);
    EXPECT_EQ(result.nStatus, 0) << result.strErr;
    // The failed attempts must not have cut short or partly overwritten the old project file.
    EXPECT_EQ(ReadBytes(m_strProject), before);
    // With room again, the same OK saves.
    const CVantraResult saved = Edit("page Style\ntype 5062 30\nclick 1\n");
    ASSERT_EQ(saved.nStatus, 0) << saved.strErr;
    EXPECT_NE(Shown().find("padding: left 30,"), std::string::npos);
}

TEST_F(EditCommand, TheTitleNamesTheProjectAndTheLayout)
{
    // The caption carries the file name without its folder.
    const std::string strName = std::filesystem::path(m_strProject).filename().string();
    // The desktop layout adds nothing to the caption, whether it is chosen by default or as 0. The
    // other two add their number and the width limit a new project gives them.
    const struct {
        std::vector<std::string> extra;
        std::string strTitle;
    } cases[] = {
        {{}, "Vantra Menu \u2013 " + strName},
        {{"--breakpoint", "0"}, "Vantra Menu \u2013 " + strName},
        {{"--breakpoint", "1"}, "Vantra Menu \u2013 " + strName + " (layout 1, up to 768 px)"},
        {{"--breakpoint", "2"}, "Vantra Menu \u2013 " + strName + " (layout 2, up to 480 px)"},
    };
    for (const auto& test : cases) {
        // The exact caption is met; "Vantra Menu" alone names the sheet as well, but not another window.
        const CVantraResult result =
            Edit("expect-window " + test.strTitle + "\nexpect-window Vantra Menu\nexpect-window Vantra\n", test.extra);
        // The third step is meant to fail. Its line number in the message proves that the two
        // before it passed, and the message quotes the caption actually found.
        EXPECT_EQ(result.nStatus, 1) << test.strTitle;
        EXPECT_NE(result.strErr.find("script line 3: the active window is \"" + test.strTitle + "\", not \"Vantra\""),
                  std::string::npos)
            << result.strErr;
    }
}

TEST_F(EditCommand, WrongUsageOpensNothing)
{
    const std::vector<uint8_t> before = ReadBytes(m_strProject);
    EXPECT_EQ(Edit("frobnicate 12\n").nStatus, 2);
    // A new project has layouts 0 to 2, so 3 is out of range. So is -1 here, although emit accepts
    // it for breakpoint-css.
    EXPECT_EQ(Edit("click 1\n", {"--breakpoint", "3"}).nStatus, 1);
    EXPECT_EQ(Edit("click 1\n", {"--breakpoint", "-1"}).nStatus, 1);
    CRunSettings noDisplay = Offscreen();
    // QT_QPA_PLATFORM is now in the list twice, first as offscreen and then without a value. The
    // test relies on the later entry winning; otherwise the sheet would open offscreen and no
    // error would come.
    for (const char* pszName : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        noDisplay.m_Environment.emplace_back(pszName, std::nullopt);
    const CVantraResult headless = Edit("click 1\n", {}, noDisplay);
    EXPECT_EQ(headless.nStatus, 1);
    EXPECT_NE(headless.strErr.find("no display"), std::string::npos) << headless.strErr;
    EXPECT_EQ(ReadBytes(m_strProject), before);
}

TEST_F(EditCommand, PicturesOfBothPagesWithTheSampleMenu)
{
    // The pictures go to a folder fixed at build time instead of the scratch folder.
    const std::filesystem::path folder = VANTRA_PICTURE_DIR;
    std::filesystem::create_directories(folder);
    const CVantraResult result =
        Edit("select Menu / Blog / Design\npicture " + (folder / "CPropertiesSheet-General.png").string() +
             "\npage Style\npicture " + (folder / "CPropertiesSheet-Style.png").string() + "\nclick 2\n");
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    // The size check rules out an empty or barely started picture; it says nothing about what the
    // picture shows.
    for (const char* pszName : {"CPropertiesSheet-General.png", "CPropertiesSheet-Style.png"})
        EXPECT_GT(std::filesystem::file_size(folder / pszName), 1000u) << pszName;
}

// A window manager on a private X server, as a person's desktop has one: it frames, places and
// sizes the windows.
class CWindowManagedDisplay {
public:
    CWindowManagedDisplay()
    {
        // Without a server there is nothing to manage: m_bManaged stays false and IsReady tells
        // the test.
        if (m_server.Display().isEmpty())
            return;
        // The manager gets a copy of this process's environment with DISPLAY replaced, so it joins
        // the private server while the test program's own environment stays untouched.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_server.Display());
        m_manager.setProcessEnvironment(environment);
        m_manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // This confirms that the process runs, not that it already manages windows, which is why a
        // short pause follows.
        m_bManaged = m_manager.waitForStarted(10000);
        QThread::msleep(300);  // openbox takes the screen over a moment after it starts
    }
    ~CWindowManagedDisplay()
    {
        // Asks the manager to end and forces it after five seconds. This happens while m_server
        // still exists, since members are destroyed after the destructor's body.
        m_manager.terminate();
        if (!m_manager.waitForFinished(5000))
            m_manager.kill();
    }
    bool IsReady() const { return m_bManaged; }
    std::string Display() const { return m_server.Display().toStdString(); }

private:
    // Declared before m_manager so that the display is there first and goes away last.
    CXvfbServer m_server;
    QProcess m_manager;
    bool m_bManaged = false;
};

TEST_F(EditCommand, TheSheetOpensAtItsStoredSizeAndScrollsToADeepMenuInARealWindow)
{
    // A menu 40 levels deep, whose deepest caption lies far right of a window of the default size.
    std::string strJson;
    // Opens 39 nested items, each leaving its children list unfinished. The item at level 40 goes
    // innermost, and the second loop closes the same 39 lists and items, so both loops must keep
    // the same bounds.
    for (int nLevel = 1; nLevel < 40; ++nLevel)
        strJson += "{\"caption\": \"Level " + std::to_string(nLevel) + "\", \"children\": [";
    strJson += "{\"caption\": \"Level 40 with a long caption\"}";
    for (int nLevel = 1; nLevel < 40; ++nLevel)
        strJson += "]}";
    const std::string strMenu = m_scratch.Path("deep.json").string();
    WriteFile(strMenu, "{\"items\": [" + strJson + "]}");
    ASSERT_EQ(RunVantra({"import", m_strProject, strMenu}).nStatus, 0);
    // The path names every level from the root down, because select finds an item by its full
    // path.
    std::string strPath = "Menu";
    for (int nLevel = 1; nLevel <= 39; ++nLevel)
        strPath += " / Level " + std::to_string(nLevel);
    strPath += " / Level 40 with a long caption";

    const CWindowManagedDisplay display;
    ASSERT_TRUE(display.IsReady()) << "Xvfb or openbox did not start";
    CRunSettings xcb = Offscreen();
    // These entries come after the offscreen ones and must override QT_QPA_PLATFORM, while the
    // private XDG_CONFIG_HOME stays in force.
    xcb.m_Environment.insert(xcb.m_Environment.end(), {{"QT_QPA_PLATFORM", "xcb"},
                                                       {"DISPLAY", display.Display()},
                                                       {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}});
    // Keeps the options the test program was started with and adds one at the end, where it
    // prevails over an earlier setting of the same flag.
    if (const char* pszAsan = std::getenv("ASAN_OPTIONS"))
        xcb.m_Environment.emplace_back("ASAN_OPTIONS", std::string(pszAsan) + ":strict_string_checks=0");
    // The size the sheet had when it was last closed, in the host's settings store.
    const std::filesystem::path store = m_scratch.Path("config") / "vantra" / "user-store.reg";
    std::filesystem::create_directories(store.parent_path());
    WriteFile(store.string(), "[Software\\Vantra\\vantra\\Settings]\n\"PropertiesSheetSize\"=\"900,620\"\n");
    const std::filesystem::path folder = VANTRA_PICTURE_DIR;
    std::filesystem::create_directories(folder);
    const std::string strPicture = (folder / "CPropertiesSheet-deep-menu-enlarged.png").string();
    // The script ends with Cancel, so the size must be kept on closing even when the project is
    // not saved.
    const CVantraResult result = Edit("select " + strPath + "\npicture " + strPicture + "\nclick 2\n", {}, xcb);
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    // The picture has the size of the sheet, so its header tells whether the stored 900 by 620 was
    // really used.
    EXPECT_EQ(PngSize(strPicture), std::make_pair(900u, 620u));
    // Closing keeps the size it had, for next time.
    EXPECT_NE(ReadText(store).find("\"PropertiesSheetSize\"=\"900,620\""), std::string::npos) << ReadText(store);
}

TEST_F(EditCommand, RunsInARealXWindow)
{
    // Only the bare server runs here, with no window manager, so the sheet also has to work
    // unframed.
    const CXvfbServer server;
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
    // No session bus on the private display; under the sanitizers the X keyboard library's counted
    // names without a terminating zero are read as it reads them.
    CRunSettings xcb = Offscreen();
    xcb.m_Environment.insert(xcb.m_Environment.end(), {{"QT_QPA_PLATFORM", "xcb"},
                                                       {"DISPLAY", server.Display().toStdString()},
                                                       {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}});
    if (const char* pszAsan = std::getenv("ASAN_OPTIONS"))
        xcb.m_Environment.emplace_back("ASAN_OPTIONS", std::string(pszAsan) + ":strict_string_checks=0");
    const CVantraResult result = Edit(g_strNewUser, {}, xcb);
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    // The same script and the same checks as in the offscreen run, so a difference between the two
    // platforms would show.
    ExpectNewUserEdits();
}
