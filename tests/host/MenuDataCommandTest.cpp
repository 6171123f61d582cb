// vantra export, import and new --from as a user runs them: what they write, what they keep, and that
// a refused file leaves the project as it was.
#include "tests/host/NewProjectTest.h"
#include "tests/host/VantraRunner.h"

#include <gtest/gtest.h>

namespace {

// Runs the command-line program against a project in a scratch folder and judges it by exit
// status, output and the files left behind. Menus go in through standard input or a file and are
// read back through export, show and emit, so a test sees what was really saved. Status 0 covers
// success, with or without warnings, 1 a refused input and 2 a wrong command line. Import changes
// the fixture's project in place, so steps that follow it within a test build on its result.
class MenuDataCommand : public CNewProjectTest {};

}  // namespace

TEST_F(MenuDataCommand, ExportedMenusMakeTheSameObjectAgain)
{
    const CVantraResult exported = RunVantra({"export", m_strProject});
    ASSERT_EQ(exported.nStatus, 0) << exported.strErr;
    EXPECT_NE(exported.strOut.find("\"caption\": \"Sub Menu 3\""), std::string::npos);

    const std::string strCopy = m_scratch.Path("copy.vproj").string();
    // The exported text is fed straight back on standard input, which "-" stands for. The settings
    // blocks are compared rather than the whole project files.
    ASSERT_EQ(RunVantra({"new", strCopy, "--from", "-"}, exported.strOut).nStatus, 0);
    EXPECT_EQ(Block(strCopy), Block(m_strProject));

    const std::string strFile = m_scratch.Path("menu.json").string();
    ASSERT_EQ(RunVantra({"export", strCopy, "-o", strFile}).nStatus, 0);
    const std::vector<uint8_t> written = ReadBytes(strFile);
    // Exporting the copy to a file must give the same bytes as exporting the original to standard
    // output, so the two ways out share one form.
    EXPECT_EQ(std::string(written.begin(), written.end()), exported.strOut);
}

TEST_F(MenuDataCommand, NewTakesTheFilesIdentifierAndImportKeepsTheProjects)
{
    const std::string strMenu = R"({"id": 42, "items": [{"caption": "Only"}]})";
    const std::string strNew = m_scratch.Path("new.vproj").string();
    ASSERT_EQ(RunVantra({"new", strNew, "--from", "-"}, strMenu).nStatus, 0);
    EXPECT_NE(RunVantra({"export", strNew}).strOut.find("\"id\": 42,"), std::string::npos);
    EXPECT_NE(RunVantra({"emit", "html", strNew}).strOut.find("Only"), std::string::npos);

    // The same menu goes into a project that already has an identifier. Its items are replaced,
    // but the 42 in the file is passed over and the project's own 1 stays.
    const CVantraResult imported = RunVantra({"import", m_strProject, "-"}, strMenu);
    ASSERT_EQ(imported.nStatus, 0) << imported.strErr;
    const std::string strShown = RunVantra({"show", m_strProject}).strOut;
    EXPECT_NE(strShown.find("items: 1\n"), std::string::npos);
    EXPECT_NE(RunVantra({"export", m_strProject}).strOut.find("\"id\": 1,"), std::string::npos);
}

TEST_F(MenuDataCommand, RefusedFilesChangeNothing)
{
    const std::vector<uint8_t> before = ReadBytes(m_strProject);
    // Column 24 is the 7 itself: the value's place is reported, not that of its key. The project's
    // bytes are compared before and after, since a status of 1 alone would not show that nothing
    // was written.
    const CVantraResult refused = RunVantra({"import", m_strProject, "-"}, "{\"items\": [{\"caption\": 7}]}");
    EXPECT_EQ(refused.nStatus, 1);
    EXPECT_EQ(refused.strErr, "vantra: standard input:1:24: items[0].caption: expected a string, found a number\n");
    EXPECT_EQ(ReadBytes(m_strProject), before);

    const CVantraResult html = RunVantra({"import", m_strProject, "--html", "-"}, "<p>no list here</p>");
    EXPECT_EQ(html.nStatus, 1);
    EXPECT_EQ(LineCount(html.strErr), 1u);
    EXPECT_NE(html.strErr.find("standard input: the page holds no <ul> list"), std::string::npos);
    EXPECT_EQ(ReadBytes(m_strProject), before);

    const std::string strNew = m_scratch.Path("never.vproj").string();
    // A menu that ends after its first brace must be refused before the new project appears on
    // disk.
    EXPECT_EQ(RunVantra({"new", strNew, "--from", "-"}, "{").nStatus, 1);
    EXPECT_FALSE(std::filesystem::exists(strNew));
    EXPECT_EQ(RunVantra({"import", m_scratch.Path("missing.vproj").string(), "-"}, "{}").nStatus, 1);
}

TEST_F(MenuDataCommand, WrongUsageIsStatusTwo)
{
    // In turn: no file to import, a JSON file together with an HTML one, --id without --html, and
    // export without a project. Each is wrong before any content is read, hence 2 and not 1.
    const std::vector<std::vector<std::string>> usages = {
        {"import", m_strProject},
        {"import", m_strProject, "a.json", "--html", "b.html"},
        {"import", m_strProject, "a.json", "--id", "nav"},
        {"export"},
    };
    for (const std::vector<std::string>& args : usages)
        EXPECT_EQ(RunVantra(args).nStatus, 2) << args.size();
}

TEST_F(MenuDataCommand, HtmlListsReplaceTheItemsAndKeepTheStyle)
{
    // Sets a font that differs from the default first, so the last check can tell a kept style
    // from one reset by the HTML import.
    ASSERT_EQ(RunVantra({"import", m_strProject, "-"}, R"({"style": {"fontName": "Verdana"}})").nStatus, 0);
    const CVantraResult imported = RunVantra(
        {"import", m_strProject, "--html", "-", "--id", "nav"},
        "<ul><li>Not this</li></ul><div id=nav><ul><li><a href=a.html>A &amp; B</a><li><i class='fa fa-nope'></i>"
        "<a href=c.html target=_blank>C</a><li><span></span></ul></div>");
    ASSERT_EQ(imported.nStatus, 0) << imported.strErr;
    // Warnings point at the entry's <li>: the second entry of the chosen list begins at column 75
    // and the third at 139. The list outside the nav element gives no items, and the entry with
    // the unknown icon stays, without its icon.
    EXPECT_EQ(imported.strErr,
              "vantra: warning: standard input:1:75: \"fa-nope\" of the entry \"C\" is no icon a menu can show; "
              "it is left out\n"
              "vantra: warning: standard input:1:139: an entry without text is left out\n");
    const std::string strShown = RunVantra({"show", m_strProject}).strOut;
    EXPECT_NE(strShown.find(
                  "items: 2\n0     \"A & B\"  link \"a.html\"\n1     \"C\"  link \"c.html\"  target \"_blank\"\n"),
              std::string::npos)
        << strShown;
    EXPECT_NE(strShown.find("font: \"Verdana\""), std::string::npos);
}

TEST_F(MenuDataCommand, AJsonMenuKeepsEveryLinkAndNamesThoseThatRunScript)
{
    // The raw string has a delimiter of its own because links such as alert(1) followed by a quote
    // would end a plain one early.
    const std::string strMenu = R"json({"items": [
        {"caption": "Home", "link": "index.html"},
        {"caption": "Run", "link": "  JaVaScRiPt:alert(1)"},
        {"caption": "Tab", "link": "jav\tascript:alert(2)"},
        {"caption": "Reference", "link": "javascript&colon;alert(3)"},
        {"caption": "Own file", "link": "file:///home/me/plan.pdf"},
        {"caption": "Inline", "link": "data:text/html,<script>alert(4)</script>"},
        {"caption": "Old", "link": "vbscript:msgbox(5)"}
    ]})json";
    for (const char* pszCommand : {"import", "new"}) {
        const std::string strProject = m_scratch.Path(std::string(pszCommand) + ".vproj").string();
        // Both ways in must give the same warnings: import writes to the fixture's project, new to
        // a file of its own.
        const CVantraResult result = pszCommand == std::string("import")
                                         ? RunVantra({"import", m_strProject, "-"}, strMenu)
                                         : RunVantra({"new", strProject, "--from", "-"}, strMenu);
        ASSERT_EQ(result.nStatus, 0) << result.strErr;
        // Five of the seven links are named, counted from item 0. Upper case, leading blanks, a
        // tab inside the scheme and a character reference for the colon do not hide a script link;
        // the data link counts too, while the web page and the file link pass silently.
        EXPECT_EQ(result.strErr,
                  "vantra: warning: standard input: item 1 \"Run\" links to script, which runs when a visitor clicks "
                  "it: \"  JaVaScRiPt:alert(1)\"\n"
                  "vantra: warning: standard input: item 2 \"Tab\" links to script, which runs when a visitor clicks "
                  "it: \"jav\\tascript:alert(2)\"\n"
                  "vantra: warning: standard input: item 3 \"Reference\" links to script, which runs when a visitor "
                  "clicks it: \"javascript&colon;alert(3)\"\n"
                  "vantra: warning: standard input: item 5 \"Inline\" links to script, which runs when a visitor "
                  "clicks it: \"data:text/html,<script>alert(4)</script>\"\n"
                  "vantra: warning: standard input: item 6 \"Old\" links to script, which runs when a visitor clicks "
                  "it: \"vbscript:msgbox(5)\"\n")
            << pszCommand;
        const std::string strSaved = pszCommand == std::string("import") ? m_strProject : strProject;
        // The warnings change nothing that is stored: the links come out as given, with the tab
        // shown as \t so that a line keeps its two columns.
        EXPECT_EQ(RunVantra({"emit", "links", strSaved}).strOut,
                  "0\tindex.html\n1\t  JaVaScRiPt:alert(1)\n2\tjav\\tascript:alert(2)\n3\tjavascript&colon;alert(3)\n"
                  "4\tfile:///home/me/plan.pdf\n5\tdata:text/html,<script>alert(4)</script>\n6\tvbscript:msgbox(5)\n")
            << pszCommand;
    }
}
