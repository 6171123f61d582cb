// vantra as a user runs it: the commands, their output, their errors and their exit status.
#include "tests/host/NewProjectTest.h"
#include "tests/host/VantraRunner.h"

#include <gtest/gtest.h>

namespace {

class VantraCommand : public CNewProjectTest {};

}  // namespace

TEST_F(VantraCommand, NewProjectShowsTheSampleMenu)
{
    // The exact spaces matter in the searches below. "0" with five spaces and "31" with four put
    // both titles in the same column, and "Design" starts two columns further right.
    const CVantraResult shown = RunVantra({"show", m_strProject});
    ASSERT_EQ(shown.nStatus, 0) << shown.strErr;
    EXPECT_NE(shown.strOut.find("items: 32\n"), std::string::npos);
    EXPECT_NE(shown.strOut.find("0     \"Home\"\n"), std::string::npos);
    EXPECT_NE(shown.strOut.find("2       \"Design\"\n"), std::string::npos);
    EXPECT_NE(shown.strOut.find("31    \"About\"\n"), std::string::npos);
    EXPECT_NE(shown.strOut.find("font: \"Arial\" 10 pt normal\n"), std::string::npos);
    EXPECT_NE(shown.strOut.find("text: #FFFFFF on #424242\n"), std::string::npos);
    EXPECT_NE(shown.strOut.find("breakpoints: -1=10\n"), std::string::npos);

    // A project is never overwritten by new.
    const std::vector<uint8_t> before = ReadBytes(m_strProject);
    // The project file exists already, so this second run has to fail.
    const CVantraResult again = RunVantra({"new", m_strProject});
    EXPECT_EQ(again.nStatus, 1);
    // The status alone would not show a file that was emptied before the refusal; the bytes do.
    EXPECT_EQ(ReadBytes(m_strProject), before);
}

TEST_F(VantraCommand, LinksAreSetSavedAndEnumerated)
{
    // The link holds a character outside ASCII, so the test also covers its way through the
    // argument, the project file and the output unchanged.
    ASSERT_EQ(RunVantra({"links", m_strProject, "--set", "3", "https://example.org/ü"}).nStatus, 0);
    const CVantraResult links = RunVantra({"emit", "links", m_strProject});
    ASSERT_EQ(links.nStatus, 0);
    // An item without a link still gets its line, so the count equals that of the menu's items.
    EXPECT_EQ(LineCount(links.strOut), 32u);
    // The match spans items 2 to 4. A link stored one place off, or one that spilled into a
    // neighbour, breaks it.
    EXPECT_NE(links.strOut.find("2\t\n3\thttps://example.org/ü\n4\t\n"), std::string::npos);

    // A number outside the menu changes nothing and says so.
    const std::vector<uint8_t> before = ReadBytes(m_strProject);
    // 32 is the first number past the end, as the items run from 0 to 31. "-1" starts like an
    // option but must be taken as a number, which gives 1 rather than 2.
    for (const char* pszNumber : {"32", "-1"}) {
        const CVantraResult refused = RunVantra({"links", m_strProject, "--set", pszNumber, "x"});
        EXPECT_EQ(refused.nStatus, 1);
        EXPECT_NE(refused.strErr.find("no item has the number"), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(m_strProject), before);
}

TEST_F(VantraCommand, ThePageLanguageIsShownSetAndPublished)
{
    // Each call runs a new process, so the answer comes from the saved project and not from
    // memory.
    const auto Language = [this] { return RunVantra({"language", m_strProject}).strOut; };
    EXPECT_EQ(Language(), "en\n");
    EXPECT_NE(RunVantra({"show", m_strProject}).strOut.find("page language: en\n"), std::string::npos);

    ASSERT_EQ(RunVantra({"language", m_strProject, "de-CH"}).nStatus, 0);
    EXPECT_EQ(Language(), "de-CH\n");
    EXPECT_NE(RunVantra({"show", m_strProject}).strOut.find("page language: de-CH\n"), std::string::npos);
    const std::string strSite = m_scratch.Path("site").string();
    ASSERT_EQ(RunVantra({"publish", m_strProject, "-o", strSite}).nStatus, 0);
    const std::vector<uint8_t> page = ReadBytes(m_scratch.Path("site") / "index.html");
    // The bracket straight after the language shows that no dir attribute is written for de-CH.
    // The page's lines end in CR LF.
    EXPECT_NE(std::string(page.begin(), page.end()).find("<html lang=\"de-CH\">\r\n"), std::string::npos);
    // A language written from right to left gets a page laid out from the right.
    ASSERT_EQ(RunVantra({"language", m_strProject, "fa-IR"}).nStatus, 0);
    ASSERT_EQ(RunVantra({"publish", m_strProject, "-o", strSite}).nStatus, 0);
    // The second publish goes to the same folder and has to replace the page there, so the file is
    // read again.
    const std::vector<uint8_t> rtlPage = ReadBytes(m_scratch.Path("site") / "index.html");
    EXPECT_NE(std::string(rtlPage.begin(), rtlPage.end()).find("<html lang=\"fa-IR\" dir=\"rtl\">\r\n"),
              std::string::npos);

    // What is not a tag would land in the markup: it is wrong usage, and the project stays as it was.
    const std::vector<uint8_t> before = ReadBytes(m_strProject);
    // The cases are an empty tag, an underscore, a quote that would end the attribute, and blanks.
    // An empty tag is still an argument: leaving it out prints the language, passing it is
    // refused.
    for (const char* pszTag : {"", "de_CH", "en\" onload=\"x", "english language"}) {
        const CVantraResult refused = RunVantra({"language", m_strProject, pszTag});
        EXPECT_EQ(refused.nStatus, 2) << pszTag;
        EXPECT_NE(refused.strErr.find("is not a language tag"), std::string::npos) << refused.strErr;
    }
    EXPECT_EQ(ReadBytes(m_strProject), before);
    // Here the tag is fine and the project is absent, so the status is 1 and not 2.
    EXPECT_EQ(RunVantra({"language", m_scratch.Path("nothing.vproj").string(), "en"}).nStatus, 1);
}

TEST_F(VantraCommand, BlocksRoundTripThroughFilesAndStandardInput)
{
    const std::vector<uint8_t> block = Block(m_strProject);
    // This also guards the access to the first byte below.
    ASSERT_GT(block.size(), 10u);
    EXPECT_EQ(block[0], 0x65);

    const std::string strCopy = m_scratch.Path("copy.bin").string();
    // The bytes may include zeros. Building the string from a range keeps them, where a C string
    // would end at the first.
    const std::string strInput(block.begin(), block.end());
    // The "-" after --block makes vantra read the block from standard input.
    ASSERT_EQ(RunVantra({"block", "--block", "-", "-o", strCopy}, strInput).nStatus, 0);
    EXPECT_EQ(ReadBytes(strCopy), block);
    // A bare block has no host lists; the menu shows the same as the project's.
    const std::string strBlockShown = RunVantra({"show", "--block", "-"}, strInput).strOut;
    // The project's output goes on after the menu, so only its start, as long as the block's
    // output, is compared.
    EXPECT_EQ(RunVantra({"show", m_strProject}).strOut.substr(0, strBlockShown.size()), strBlockShown);
    EXPECT_EQ(strBlockShown.find("site pages:"), std::string::npos);
}

TEST_F(VantraCommand, DamagedBlocksAreRefusedWithTheirOffset)
{
    const std::vector<uint8_t> block = Block(m_strProject);
    const std::string strDamaged = m_scratch.Path("damaged.bin").string();
    const std::string strOutput = m_scratch.Path("out.bin").string();
    // The cuts leave nothing, a few bytes, half, and all but the last byte. The last is the
    // narrowest case, a block that is short by a single byte.
    for (size_t nKeep : {size_t(0), size_t(3), size_t(9), block.size() / 2, block.size() - 1}) {
        WriteBytes(strDamaged, std::vector<uint8_t>(block.begin(), block.begin() + static_cast<long>(nKeep)));
        const CVantraResult result = RunVantra({"block", "--block", strDamaged, "-o", strOutput});
        EXPECT_EQ(result.nStatus, 1) << nKeep;
        EXPECT_EQ(LineCount(result.strErr), 1u) << result.strErr;
        EXPECT_NE(result.strErr.find(strDamaged + ": damaged settings block at byte "), std::string::npos)
            << result.strErr;
        // A refused block leaves no output file. The rounds share this path, so a file left by one
        // would make the later ones fail too.
        EXPECT_FALSE(std::filesystem::exists(strOutput));
    }

    // Foreign bytes after the settings are named at the byte where they start.
    std::vector<uint8_t> foreign = block;
    // Offsets count from 0, so the first foreign byte has the block's length as its offset: after
    // a block of 500 bytes, the message says byte 500.
    foreign.insert(foreign.end(), {'j', 'u', 'n', 'k'});
    WriteBytes(strDamaged, foreign);
    const CVantraResult result = RunVantra({"show", "--block", strDamaged});
    EXPECT_EQ(result.nStatus, 1);
    EXPECT_NE(result.strErr.find("at byte " + std::to_string(block.size()) + ":"), std::string::npos) << result.strErr;
}

TEST_F(VantraCommand, DamagedProjectsAreRefusedAndLeftAlone)
{
    // The damaged versions are all made from these intact bytes, not from one another.
    const std::vector<uint8_t> project = ReadBytes(m_strProject);
    struct Case {
        const char* pszName;
        std::vector<uint8_t> bytes;
    };
    // The settings block fills most of the file; the host's own sections are short.
    std::vector<uint8_t> cutInBlock(project.begin(), project.begin() + static_cast<long>(project.size() / 2));
    std::vector<uint8_t> wrongMagic = project;
    wrongMagic[0] = 'X';
    // The file is longer than these 14 bytes, so the cut leaves a start that is right but
    // incomplete.
    std::vector<uint8_t> cutInHeader(project.begin(), project.begin() + 14);
    const Case aCases[] = {{"cut inside the settings block", cutInBlock},
                           {"not a project", wrongMagic},
                           {"cut inside a section header", cutInHeader},
                           {"empty", {}}};
    for (const Case& c : aCases) {
        // Each case overwrites the project file in full, so none depends on the one before.
        WriteBytes(m_strProject, c.bytes);
        // One command only reads the project and the other would save it; both must refuse.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"show", m_strProject}, {"links", m_strProject, "--set", "0", "x"}}) {
            const CVantraResult result = RunVantra(args);
            EXPECT_EQ(result.nStatus, 1) << c.pszName;
            EXPECT_EQ(LineCount(result.strErr), 1u) << result.strErr;
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the message begins with the program's name and the path.
            EXPECT_EQ(result.strErr.rfind("vantra: " + m_strProject + ": ", 0), 0u) << result.strErr;
            EXPECT_EQ(ReadBytes(m_strProject), c.bytes) << c.pszName;
        }
    }
    const CVantraResult missing = RunVantra({"show", m_scratch.Path("nothing.vproj").string()});
    EXPECT_EQ(missing.nStatus, 1);
    EXPECT_NE(missing.strErr.find("nothing.vproj: cannot open"), std::string::npos);
}

// No project is needed here, and a.vproj and b.bin are never created. Status 2 rather than 1
// therefore shows that the arguments are judged before a file is opened.
TEST(VantraUsage, WrongUsageExitsWithTwoAndHelpWithZero)
{
    // The first case passes no arguments at all, which is why the message below looks before it
    // takes args[0].
    const std::vector<std::vector<std::string>> aWrong = {
        {},
        {"frobnicate"},
        {"show"},
        {"show", "a.vproj", "--block", "b.bin"},
        {"emit", "everything", "a.vproj"},
        {"emit", "breakpoint-css", "a.vproj"},
        {"links", "a.vproj", "--set", "three", "x"},
        {"links", "a.vproj", "--set", "3"},
        {"block", "a.vproj"},
        {"publish", "a.vproj"},
        {"publish", "-o", "site"},
        {"language"},
    };
    for (const std::vector<std::string>& args : aWrong)
        EXPECT_EQ(RunVantra(args).nStatus, 2) << (args.empty() ? "" : args[0]);

    for (const char* pszCommand : {"new", "show", "block", "emit", "links", "publish", "language"}) {
        // Asking for help wins over missing arguments: "show" alone gives 2, "show --help" gives
        // 0.
        const CVantraResult help = RunVantra({pszCommand, "--help"});
        EXPECT_EQ(help.nStatus, 0) << pszCommand;
        EXPECT_NE(help.strOut.find("Usage"), std::string::npos) << pszCommand;
    }
    EXPECT_EQ(RunVantra({"--help"}).nStatus, 0);
}
