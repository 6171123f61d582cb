// vantra's messages for wrong usage and unreachable targets: each names what is wrong and what is
// expected, with the documented exit status.
#include "tests/host/NewProjectTest.h"
#include "tests/host/VantraRunner.h"

#include <gtest/gtest.h>

namespace {

class UsageMessages : public CNewProjectTest {};

}  // namespace

TEST_F(UsageMessages, NameWhatIsWrong)
{
    // The path lies in the folder missing/folder, which the test does not create, so the block
    // command meets a target it cannot write.
    const std::string strMissing = m_scratch.Path("missing/folder/out.bin").string();
    const struct {
        std::vector<std::string> args;
        std::string strInput;
        // Status 2 stands for arguments that make no sense to the command line, 1 for a
        // well-formed request that cannot be carried out.
        int nStatus;
        std::string strMessage;
    } cases[] = {
        {{"frob"},
         "",
         2,
         "vantra: unknown command \"frob\"; the commands are new, show, block, emit, links, preview, site, publish, "
         "unpublish, export, import, language, edit, pages, folders, breakpoints\n"},
        {{"links", m_strProject, "--set", "99999999999", "x"},
         "",
         1,
         "vantra: " + m_strProject + ": no item has the number 99999999999; the menu has 32 items, numbered 0 to 31\n"},
        {{"links", m_strProject, "--set", "32", "x"},
         "",
         1,
         "vantra: " + m_strProject + ": no item has the number 32; the menu has 32 items, numbered 0 to 31\n"},
        {{"links", m_strProject, "--set", " 32 ", "x"},
         "",
         1,
         "vantra: " + m_strProject + ": no item has the number 32; the menu has 32 items, numbered 0 to 31\n"},
        {{"block", m_strProject, "-o", strMissing},
         "",
         1,
         "vantra: " + strMissing + ": cannot write: the folder " + m_scratch.Path("missing/folder").string() +
             " does not exist\n"},
        {{"show", "-"},
         "not a project",
         1,
         "vantra: standard input: damaged project file at byte 0: not a vantra project\n"},
    };
    // The blanks in " 32 " must not reach the message, which names the number as 32. 99999999999
    // does not fit 32 bits and must still be printed whole.
    for (const auto& entry : cases) {
        const CVantraResult result = RunVantra(entry.args, entry.strInput);
        EXPECT_EQ(result.nStatus, entry.nStatus) << entry.args[0];
        // The whole error text is compared, its line feed included, so one extra line fails the
        // case.
        EXPECT_EQ(result.strErr, entry.strMessage);
    }

    // An entry without the bar is wrong usage, hence 2. Only part of the message is searched for,
    // so the text around it may change.
    const CVantraResult noBar = RunVantra({"emit", "header", m_strProject, "--folder", "js"});
    EXPECT_EQ(noBar.nStatus, 2);
    EXPECT_NE(noBar.strErr.find("--folder: \"js\" has no \"|\"; an entry is EXTENSION|FOLDER"), std::string::npos)
        << noBar.strErr;
    const CVantraResult help = RunVantra({"emit", "--help"});
    EXPECT_EQ(help.nStatus, 0);
    EXPECT_NE(help.strOut.find(
                  "breakpoint-css, the rules of the breakpoint that --breakpoint N names (it needs --breakpoint)"),
              std::string::npos)
        << help.strOut;
    EXPECT_NE(help.strOut.find("a backslash in the link is written \\\\, a tab \\t, CR \\r, LF \\n"),
              std::string::npos);
}

TEST_F(UsageMessages, NumbersWithBlanksAroundThemAreReadAlike)
{
    // This run gives the reference output. Without it the comparisons below would mean nothing, so
    // a failure ends the test here.
    const CVantraResult plain = RunVantra({"emit", "breakpoint-css", m_strProject, "--breakpoint", "1"});
    ASSERT_EQ(plain.nStatus, 0) << plain.strErr;
    for (const char* pszNumber : {" 1", "1 ", " 1 ", "\t1"}) {
        const CVantraResult blanks = RunVantra({"emit", "breakpoint-css", m_strProject, "--breakpoint", pszNumber});
        EXPECT_EQ(blanks.nStatus, 0) << '"' << pszNumber << "\": " << blanks.strErr;
        EXPECT_EQ(blanks.strOut, plain.strOut);
        EXPECT_EQ(RunVantra({"links", m_strProject, "--set", pszNumber, "page.html"}).nStatus, 0) << pszNumber;
    }
    // The leading line feed ties the match to the start of a line. Without it, a link of item 11
    // or 21 would match as well.
    EXPECT_NE(RunVantra({"emit", "links", m_strProject}).strOut.find("\n1\tpage.html\n"), std::string::npos);
    // Blanks are dropped but letters are not: "1x" is no number at all and gives 2, while 32 is a
    // number without an item and gives 1.
    EXPECT_EQ(RunVantra({"links", m_strProject, "--set", "1x", "page.html"}).nStatus, 2);
}
