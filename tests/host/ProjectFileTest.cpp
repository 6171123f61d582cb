// The host's project file keeps the publish-folder list and the breakpoints beside the settings block.
#include "host/HostError.h"
#include "host/ProjectFile.h"
#include "host/ProjectStore.h"
#include "tests/host/VantraRunner.h"

#include <gtest/gtest.h>

namespace {

// The bytes of a project file with the sections given, in order: tag and payload.
std::vector<uint8_t> Frame(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& sections)
{
    // The preamble takes 12 bytes, eight of mark and four more. Each section then adds 12 bytes
    // before its payload, four of tag and eight of length. The byte offsets expected of damaged
    // files rest on these sizes.
    std::vector<uint8_t> bytes = {'V', 'A', 'N', 'T', 'R', 'A', 'P', 'J', 1, 0, 0, 0};
    for (const auto& [strTag, payload] : sections) {
        bytes.insert(bytes.end(), strTag.begin(), strTag.end());
        uint64_t nLength = payload.size();
        // The length goes out lowest byte first, whatever the byte order of the machine: 20
        // becomes 0x14 and seven zeros.
        for (int i = 0; i < 8; ++i, nLength >>= 8)
            bytes.push_back(static_cast<uint8_t>(nLength & 0xFF));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
    }
    return bytes;
}

// The sizes of these two payloads, 20 and 3 bytes, are part of the expected offsets; another
// length here moves every section that follows.
const std::vector<uint8_t> kHost(20, 0);
const std::vector<uint8_t> kMenu = {1, 2, 3};

// Gives an empty string when the file is read without complaint. The messages looked for below are
// not empty, so a damaged file that is accepted fails its case. An exception of another type is
// not caught and fails the test by itself.
std::string ErrorOf(const std::filesystem::path& path)
{
    try {
        ReadProjectFile(path.string());
    } catch (const CHostError& e) {
        return e.what();
    }
    return {};
}

}  // namespace

TEST(ProjectFile, NewProjectsMapNoFoldersAndHaveTwoBreakpointsBelowTheDesktop)
{
    const CProject project;
    EXPECT_TRUE(project.m_PublishFolders.empty());
    EXPECT_EQ(project.m_BreakpointWidths, (std::vector<int32_t>{768, 480}));
}

TEST(ProjectFile, FoldersAndBreakpointsSurviveSaving)
{
    CScratchFolder scratch;
    CProject project;
    project.m_SettingsBlock = kMenu;
    // The entries must come back unit for unit: capitals, a second bar and a letter outside ASCII
    // are not tidied on the way through the file.
    project.m_PublishFolders = {u"pdf|files", u"JS|Scripts|x", u"ü|dokumente"};
    project.m_BreakpointWidths = {1200, 600, 320};
    project.m_strLanguage = u"zh-Hant-TW";
    CreateProjectFile(scratch.Path("a.vproj").string(), project);
    const CProject loaded = ReadProjectFile(scratch.Path("a.vproj").string());
    EXPECT_EQ(loaded.m_PublishFolders, project.m_PublishFolders);
    EXPECT_EQ(loaded.m_BreakpointWidths, project.m_BreakpointWidths);
    EXPECT_EQ(loaded.m_strLanguage, u"zh-Hant-TW");
    EXPECT_EQ(loaded.m_SettingsBlock, kMenu);

    // A list saved as empty has to stay empty. Only a file without the section gets the widths 768
    // and 480, so the reader must tell the two apart.
    project.m_BreakpointWidths.clear();
    CreateProjectFile(scratch.Path("b.vproj").string(), project);
    EXPECT_TRUE(ReadProjectFile(scratch.Path("b.vproj").string()).m_BreakpointWidths.empty());
}

TEST(ProjectFile, FilesWithoutTheHostListsGetTheDefaults)
{
    CScratchFolder scratch;
    WriteBytes(scratch.Path("old.vproj"), Frame({{"HOST", kHost}, {"MENU", kMenu}}));
    const CProject loaded = ReadProjectFile(scratch.Path("old.vproj").string());
    EXPECT_TRUE(loaded.m_PublishFolders.empty());
    EXPECT_EQ(loaded.m_BreakpointWidths, CProject::DefaultBreakpointWidths());
    EXPECT_EQ(loaded.m_strLanguage, u"en");
}

TEST(ProjectFile, DamagedHostListsAreRefusedWithTheirOffset)
{
    CScratchFolder scratch;
    // A folder list is a two-byte count, then for each string three marker bytes, a length in
    // UTF-16 units and the units, low byte first. Here that is one string of one unit, "a".
    const std::vector<uint8_t> oneFolder = {1, 0, 0xFF, 0xFE, 0xFF, 1, 'a', 0};
    const std::vector<uint8_t> zeroWidth = {1, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> markupLanguage = {0xFF, 0xFE, 0xFF, 4, '"', 0, '>', 0, '<', 0, 'b', 0};
    const std::vector<uint8_t> english = {0xFF, 0xFE, 0xFF, 2, 'e', 0, 'n', 0};
    struct Case {
        const char* pszName;
        std::vector<uint8_t> bytes;
        std::string strMessage;
    };
    // The offsets follow from the sections in front: 12 of preamble, 12 + 20 of HOST and 12 + 3 of
    // MENU make 59, and the third section's header ends at 71. A language is reported at its
    // payload's start, 71. The zero width is reported at 73, behind the two-byte count.
    const Case aCases[] = {
        {"folder list cut short", Frame({{"HOST", kHost}, {"MENU", kMenu}, {"FOLD", {2, 0, 0}}}),
         "publish-folder section ends early"},
        {"folder list too long", Frame({{"HOST", kHost}, {"MENU", kMenu}, {"FOLD", {0, 0, 7}}}),
         "publish-folder section is longer than its entries"},
        {"breakpoint count beyond the section", Frame({{"HOST", kHost}, {"MENU", kMenu}, {"BRKP", {9, 0, 1, 0, 0, 0}}}),
         "breakpoint section ends early"},
        {"width of zero", Frame({{"HOST", kHost}, {"MENU", kMenu}, {"BRKP", zeroWidth}}),
         "at byte 73: a breakpoint width of 0 pixels"},
        {"two folder lists", Frame({{"HOST", kHost}, {"MENU", kMenu}, {"FOLD", oneFolder}, {"FOLD", oneFolder}}),
         "unexpected section \"FOLD\""},
        {"markup for a language", Frame({{"HOST", kHost}, {"MENU", kMenu}, {"LANG", markupLanguage}}),
         "at byte 71: the page language is not a language tag"},
        {"language cut short", Frame({{"HOST", kHost}, {"MENU", kMenu}, {"LANG", {0xFF, 0xFE, 0xFF, 2, 'e', 0}}}),
         "language section ends early"},
        {"bytes after the language",
         Frame({{"HOST", kHost}, {"MENU", kMenu}, {"LANG", {0xFF, 0xFE, 0xFF, 2, 'e', 0, 'n', 0, 0}}}),
         "language section is longer than its entries"},
        {"two languages", Frame({{"HOST", kHost}, {"MENU", kMenu}, {"LANG", english}, {"LANG", english}}),
         "unexpected section \"LANG\""},
    };
    for (const Case& c : aCases) {
        WriteBytes(scratch.Path("bad.vproj"), c.bytes);
        const std::string strError = ErrorOf(scratch.Path("bad.vproj"));
        EXPECT_NE(strError.find(c.strMessage), std::string::npos) << c.pszName << ": " << strError;
    }
}
