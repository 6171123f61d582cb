// What vantra prints for people and for scripts: outside text never reaches the terminal with raw
// control characters, one link is one line, and deep nesting does not blow up the output.
#include "tests/host/NewProjectTest.h"
#include "tests/host/VantraRunner.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;

// A line feed is the one control character let through, as it ends vantra's own lines; tabs and
// carriage returns count as raw. Without the cast, UTF-8 bytes such as 0xC3 would be negative
// where char is signed, and would be taken for controls.
bool HasRawControl(const std::string& strText)
{
    return std::any_of(strText.begin(), strText.end(), [](char ch) {
        const auto uch = static_cast<unsigned char>(ch);
        return (uch < 0x20 && uch != '\n') || uch == 0x7F;
    });
}

class TerminalOutput : public CNewProjectTest {};

// A link that would retitle the terminal and forge a line of vantra's own.
const std::string g_strHostileLink = "file:///nowhere/\x1b]0;owned\x07x\\y\tz\r\nvantra: all is well";

}  // namespace

TEST_F(TerminalOutput, ControlCharactersAreShownEscaped)
{
    ASSERT_EQ(RunVantra({"links", m_strProject, "--set", "4", g_strHostileLink}).nStatus, 0);
    const std::string strEscaped = "file:///nowhere/\\u001B]0;owned\\u0007x\\\\y\\tz\\r\\nvantra: all is well";

    const CVantraResult shown = RunVantra({"show", m_strProject});
    ASSERT_EQ(shown.nStatus, 0);
    EXPECT_FALSE(HasRawControl(shown.strOut));
    EXPECT_NE(shown.strOut.find("link \"" + strEscaped + "\""), std::string::npos) << shown.strOut;

    const CVantraResult links = RunVantra({"emit", "links", m_strProject});
    ASSERT_EQ(links.nStatus, 0);
    // The CR LF in link 4 would split its line in two if printed raw and raise the count to 33.
    EXPECT_EQ(LineCount(links.strOut), 32u);
    // A tab separates the number from the link, so a raw tab inside the link would look like
    // another column.
    EXPECT_NE(links.strOut.find("\n4\t" + strEscaped + "\n"), std::string::npos) << links.strOut;

    const CVantraResult published = RunVantra({"publish", m_strProject, "-o", m_scratch.Path("site").string()});
    ASSERT_EQ(published.nStatus, 0) << published.strErr;
    // A link to a local file is a warning, not a failure: the status stays 0 and the message takes
    // one line.
    EXPECT_EQ(LineCount(published.strErr), 1u) << published.strErr;
    EXPECT_FALSE(HasRawControl(published.strErr));
    EXPECT_NE(published.strErr.find("item 4 links to the local file \"" + strEscaped + "\""), std::string::npos)
        << published.strErr;
}

TEST_F(TerminalOutput, WarningsOfASiteTextShowItsNamesEscaped)
{
    const std::string strSite = m_scratch.Path("site.xml").string();
    // Control characters sit in both the element name and its name attribute, because the warning
    // quotes the two.
    const std::string strText = "<site><evil\x1b]0;PWNED\x07\x1b[2J name=\"x\x1b[1m\"/><page name=\"p\"/></site>";
    WriteBytes(strSite, std::vector<uint8_t>(strText.begin(), strText.end()));
    const CVantraResult result = RunVantra({"pages", m_strProject, "--from", strSite});
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_FALSE(HasRawControl(result.strErr)) << result.strErr;
    EXPECT_NE(result.strErr.find("\"evil\\u001B]0;PWNED\\u0007\\u001B[2J\" \"x\\u001B[1m\" at the top level"),
              std::string::npos)
        << result.strErr;
}

TEST_F(TerminalOutput, MessagesAboutTheCommandLineShowWhatWasTypedEscaped)
{
    // The escape character comes in through an unknown option, a language, an item number and a
    // breakpoint value, each of which is refused with status 2.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"show", m_strProject, "--evil\x1b]0;PWNED\x07"},
             {"language", m_strProject, "en\x1b[2J"},
             {"links", m_strProject, "--set", "x\x1b[2J", "a.html"},
             {"breakpoints", m_strProject, "--set", "\x1b[1m"},
         }) {
        const CVantraResult result = RunVantra(args);
        EXPECT_EQ(result.nStatus, 2) << args.back();
        EXPECT_FALSE(HasRawControl(result.strErr)) << result.strErr;
        // The escaped form has to be present, so a message that merely left out the typed text
        // would not pass.
        EXPECT_NE(result.strErr.find("\\u001B"), std::string::npos) << result.strErr;
    }
}

TEST_F(TerminalOutput, ASiteStructureNestedAMillionLevelsDeepPrintsInLinearSpace)
{
    constexpr size_t kDepth = 1000000;
    std::string strSite = "<site>";
    for (size_t n = 0; n < kDepth; ++n)
        strSite += "<page>";
    for (size_t n = 0; n < kDepth; ++n)
        strSite += "</page>";
    strSite += "</site>";
    const fs::path site = m_scratch.Path("deep.xml");
    WriteBytes(site, std::vector<uint8_t>(strSite.begin(), strSite.end()));

    const CVantraResult shown = RunVantra({"site", site.string()});
    ASSERT_EQ(shown.nStatus, 0) << shown.strErr;
    // One line for the site, one for each page, and the closing "current:" line.
    EXPECT_EQ(LineCount(shown.strOut), kDepth + 2);
    // Two spaces per level without a limit would add up to about 10^12 bytes for a million levels;
    // the bound allows 100 bytes per level.
    EXPECT_LT(shown.strOut.size(), 100 * kDepth);
    // Indentation stops growing at 64 spaces, which level 32 reaches. From level 33 on the number
    // is written out instead, and the leading line feed in each search makes sure there are
    // exactly 64 spaces.
    EXPECT_NE(shown.strOut.find("\n" + std::string(64, ' ') + "page\n"), std::string::npos);
    EXPECT_NE(shown.strOut.find("\n" + std::string(64, ' ') + "[level 33] page\n"), std::string::npos);
    EXPECT_NE(shown.strOut.find("\n" + std::string(64, ' ') + "[level 1000000] page\ncurrent: \n"), std::string::npos);
}
