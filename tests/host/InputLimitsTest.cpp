// Inputs without bound (devices, huge files, endless pipes) and inputs that exhaust memory: a
// one-line error and exit status 1, never an abort.
#include "tests/host/VantraRunner.h"

#include "boundary/Archive.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class InputLimits : public ::testing::Test {
protected:
    // A sparse file of the given size that begins with the given bytes.
    fs::path Huge(const std::string& strName, const std::vector<uint8_t>& start, uintmax_t nSize)
    {
        const fs::path path = m_scratch.Path(strName);
        WriteBytes(path, start);
        fs::resize_file(path, nSize);
        return path;
    }

    CScratchFolder m_scratch;
};

constexpr uintmax_t kSixGigabytes = uintmax_t{6} << 30;

}  // namespace

TEST_F(InputLimits, UnboundedInputIsRefusedWithOneLine)
{
    const std::vector<uint8_t> preamble = {'V', 'A', 'N', 'T', 'R', 'A', 'P', 'J', 1, 0, 0, 0};
    const std::string strHugeProject = Huge("huge.vproj", preamble, kSixGigabytes).string();
    const std::string strHugeBlock = Huge("huge.bin", {0x65, 0, 0, 0}, kSixGigabytes).string();
    const std::string strBigSite = Huge("site.xml", {'<', 's', 'i', 't', 'e', '>'}, uintmax_t{40} << 20).string();
    const struct {
        std::vector<std::string> args;
        std::string strInput;
        std::string strMessage;
    } cases[] = {
        {{"show", "/dev/zero"}, "", "vantra: /dev/zero: damaged project file at byte 0: not a vantra project\n"},
        {{"show", "--block", "/dev/zero"},
         "",
         "vantra: /dev/zero: larger than the 256 MiB that a settings block may have\n"},
        {{"show", strHugeProject},
         "",
         "vantra: " + strHugeProject + ": larger than the 256 MiB that a project may have\n"},
        {{"emit", "html", "--block", strHugeBlock},
         "",
         "vantra: " + strHugeBlock + ": larger than the 256 MiB that a settings block may have\n"},
        {{"site", strBigSite},
         "",
         "vantra: " + strBigSite + ": larger than the 16 MiB that a site structure may have\n"},
        {{"site", "-"},
         std::string((size_t{16} << 20) + 2, 'y'),
         "vantra: standard input: larger than the 16 MiB that a site structure may have\n"},
    };
    for (const auto& entry : cases) {
        const CVantraResult result = RunVantra(entry.args, entry.strInput);
        EXPECT_EQ(result.nStatus, 1) << entry.args.back();
        EXPECT_EQ(result.strErr, entry.strMessage);
        EXPECT_EQ(result.strOut, "");
    }
}

// The sanitizers reserve more address space than any limit that would make this menu too large.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(InputLimits, AMenuTooLargeForMemoryEndsWithOneLine)
{
    std::vector<uint8_t> block;
    CArchive ar(block);
    ar << int32_t{101} << int32_t{1};
    constexpr uint32_t kItems = 2000000;
    ar.WriteCount(kItems);
    for (uint32_t n = 0; n < kItems; ++n) {
        ar.WriteStrings({u"", u"", u"", u"", u""});
        ar << int32_t{1};
        ar.WriteCount(0);
    }
    ar.WriteString(u"Arial");
    for (int n = 0; n < 12; ++n)
        ar << int32_t{0};
    ar.WriteStrings({u"", u"back"});
    ar << int32_t{0} << int32_t{0};
    ar.WriteCount(0);
    ar.Flush();
    const fs::path path = m_scratch.Path("many.bin");
    WriteBytes(path, block);

    CRunSettings settings;
    settings.m_nAddressSpace = uint64_t{800000} * 1024;
    const CVantraResult result = RunVantra({"show", "--block", path.string()}, {}, settings);
    EXPECT_EQ(result.nStatus, 1);
    EXPECT_EQ(result.strErr, "vantra: not enough memory for this input\n");
}
#endif

// Eleven million empty items are 33 MB of JSON and would be a block larger than any project vantra
// reads: they are refused before the parser takes room for them, and nothing is written.
TEST_F(InputLimits, AJsonMenuLargerThanAProjectHoldsIsRefusedBeforeItIsParsed)
{
    constexpr size_t kItems = 11000000;
    std::string strJson = "{\"items\": [{}";
    strJson.reserve(kItems * 3 + 16);
    for (size_t n = 1; n < kItems; ++n)
        strJson += ",{}";
    strJson += "]}";
    const fs::path json = m_scratch.Path("many.json");
    WriteBytes(json, std::vector<uint8_t>(strJson.begin(), strJson.end()));
    const fs::path project = m_scratch.Path("many.vproj");

    const CVantraResult result = RunVantra({"new", project.string(), "--from", json.string()});
    EXPECT_EQ(result.nStatus, 1);
    EXPECT_NE(result.strErr.find("more items than a settings block of 256 MiB holds"), std::string::npos)
        << result.strErr;
    EXPECT_EQ(std::count(result.strErr.begin(), result.strErr.end(), '\n'), 1);
    EXPECT_FALSE(fs::exists(project));
}

#if !defined(__SANITIZE_ADDRESS__)
// Each of many nested lists claims as many items as the bytes left could hold: loading must not
// reserve the claim level after level, or a one-megabyte block asks for gigabytes.
TEST_F(InputLimits, NestedListsClaimingEveryRemainingByteLoadInBoundedMemory)
{
    std::vector<uint8_t> block;
    {
        CArchive ar(block);
        ar << int32_t{101} << int32_t{1};
        constexpr uint32_t kClaimedItems = 80000;
        for (int nLevel = 0; nLevel < 999; ++nLevel) {
            ar.WriteCount(kClaimedItems);
            ar.WriteStrings({u"", u"", u"", u"", u""});
            ar << int32_t{1};
        }
        ar.WriteCount(0);
    }
    block.resize(block.size() + (size_t{1} << 20), 0xFF);
    const fs::path path = m_scratch.Path("claims.bin");
    WriteBytes(path, block);

    CRunSettings settings;
    settings.m_nAddressSpace = uint64_t{800000} * 1024;
    const CVantraResult result = RunVantra({"show", "--block", path.string()}, {}, settings);
    EXPECT_EQ(result.nStatus, 1);
    EXPECT_NE(result.strErr.find("damaged"), std::string::npos) << result.strErr;
}
#endif

TEST_F(InputLimits, ASaveThatNoCommandCouldReadAgainIsRefused)
{
    // A JSON menu of one item whose caption is nLength characters long.
    const auto Menu = [this](const std::string& strName, size_t nLength) {
        const std::string strStart = "{\"items\": [{\"caption\": \"";
        std::vector<uint8_t> json(strStart.begin(), strStart.end());
        json.resize(json.size() + nLength, 'a');
        for (const char ch : std::string("\"}]}"))
            json.push_back(static_cast<uint8_t>(ch));
        const fs::path path = m_scratch.Path(strName);
        WriteBytes(path, json);
        return path.string();
    };
    const auto ProjectSize = [&](size_t nLength) {
        const fs::path project = m_scratch.Path("probe.vproj");
        fs::remove(project);
        EXPECT_EQ(RunVantra({"new", project.string(), "--from", Menu("probe.json", nLength)}).nStatus, 0);
        return fs::file_size(project);
    };
    constexpr uintmax_t kLimit = uintmax_t{256} << 20;
    // Probed beyond the lengths whose length field is shorter.
    const uintmax_t nBase = ProjectSize(100000);
    const uintmax_t nPerCharacter = ProjectSize(100001) - nBase;
    const size_t nFull = 100000 + static_cast<size_t>((kLimit - nBase) / nPerCharacter);

    // The largest project that can be read again is saved; one more character is not.
    const std::string strProject = m_scratch.Path("full.vproj").string();
    const CVantraResult full = RunVantra({"new", strProject, "--from", Menu("full.json", nFull)});
    ASSERT_EQ(full.nStatus, 0) << full.strErr;
    ASSERT_LE(fs::file_size(strProject), kLimit);
    const std::string strOver = Menu("over.json", nFull + 1);
    const std::string strRefusal =
        ": not saved: the project would take 257 MiB, more than the 256 MiB that a project "
        "may have to be read again\n";
    const std::string strNew = m_scratch.Path("new.vproj").string();
    const CVantraResult made = RunVantra({"new", strNew, "--from", strOver});
    EXPECT_EQ(made.nStatus, 1);
    EXPECT_EQ(made.strErr, "vantra: " + strNew + strRefusal);
    EXPECT_FALSE(fs::exists(strNew));

    // Every change that would grow the project past the limit leaves it as it was.
    struct stat before {};
    ASSERT_EQ(::stat(strProject.c_str(), &before), 0);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"import", strProject, strOver},
             {"links", strProject, "--set", "0", "a-link-longer-than-the-room-left.html"},
             {"pages", strProject, "--add", "another-page"},
             {"language", strProject, "de-CH-1901"},
         }) {
        const CVantraResult refused = RunVantra(args);
        EXPECT_EQ(refused.nStatus, 1) << args[0];
        EXPECT_EQ(refused.strErr, "vantra: " + strProject + strRefusal) << args[0];
        struct stat after {};
        ASSERT_EQ(::stat(strProject.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << args[0];
        EXPECT_EQ(after.st_size, before.st_size) << args[0];
    }
    EXPECT_EQ(FolderEntries(m_scratch.Path("")),
              (std::vector<std::string>{"full.json", "full.vproj", "over.json", "probe.json", "probe.vproj"}));
}
