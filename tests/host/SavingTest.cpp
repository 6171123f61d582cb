// Saving projects and output files: commands at once lose nothing, links are followed, modes kept.
#include "NewProjectTest.h"
#include "VantraRunner.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <future>

namespace {

namespace fs = std::filesystem;

class Saving : public CNewProjectTest {
protected:
    std::string Links(const std::string& strProject)
    {
        const CVantraResult result = RunVantra({"emit", "links", strProject});
        EXPECT_EQ(result.nStatus, 0) << result.strErr;
        return result.strOut;
    }

};


}  // namespace

TEST_F(Saving, TwentyWritersAtOnceKeepEveryUpdate)
{
    std::vector<std::future<CVantraResult>> writers;
    for (int n = 0; n < 20; ++n)
        writers.push_back(std::async(std::launch::async, [this, n] {
            return RunVantra({"links", m_strProject, "--set", std::to_string(n), "page" + std::to_string(n) + ".html"});
        }));
    for (std::future<CVantraResult>& writer : writers) {
        const CVantraResult result = writer.get();
        EXPECT_EQ(result.nStatus, 0) << result.strErr;
    }
    const std::string strLinks = Links(m_strProject);
    for (int n = 0; n < 20; ++n)
        EXPECT_NE(strLinks.find(std::to_string(n) + "\tpage" + std::to_string(n) + ".html\n"), std::string::npos) << n;
    EXPECT_EQ(FolderEntries(m_scratch.Path("")), std::vector<std::string>{"menu.vproj"});
}

TEST_F(Saving, NewProjectsMadeAtOnceLetOneSucceed)
{
    const std::string strProject = m_scratch.Path("fresh.vproj").string();
    std::vector<std::future<CVantraResult>> makers;
    for (int n = 0; n < 10; ++n)
        makers.push_back(std::async(std::launch::async, [&] { return RunVantra({"new", strProject}); }));
    int nMade = 0;
    for (std::future<CVantraResult>& maker : makers) {
        const CVantraResult result = maker.get();
        if (result.nStatus == 0) {
            ++nMade;
        } else {
            EXPECT_EQ(result.nStatus, 1);
            EXPECT_NE(result.strErr.find("already exists"), std::string::npos) << result.strErr;
        }
    }
    EXPECT_EQ(nMade, 1);
    EXPECT_EQ(RunVantra({"show", strProject}).nStatus, 0);
    EXPECT_EQ(PermissionBits(strProject), 0666 & ~CurrentUmask());
}

TEST_F(Saving, ALinkedProjectIsSavedAtItsTargetWithItsOwnMode)
{
    fs::create_directories(m_scratch.Path("real"));
    const fs::path target = m_scratch.Path("real/menu.vproj");
    fs::rename(m_strProject, target);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = m_scratch.Path("menu.vproj");
    fs::create_symlink("real/menu.vproj", link);

    ASSERT_EQ(RunVantra({"links", link.string(), "--set", "1", "private.html"}).nStatus, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(Links(target.string()).find("1\tprivate.html\n"), std::string::npos);
    EXPECT_EQ(PermissionBits(target), 0600u);
    EXPECT_EQ(FolderEntries(m_scratch.Path("real")), std::vector<std::string>{"menu.vproj"});
}

TEST_F(Saving, OutputFilesFollowLinksAndStandardOutput)
{
    const CVantraResult toStdout = RunVantra({"block", m_strProject, "-o", "-"});
    ASSERT_EQ(toStdout.nStatus, 0) << toStdout.strErr;
    const std::string strBlock = m_scratch.Path("block.bin").string();
    ASSERT_EQ(RunVantra({"block", m_strProject, "-o", strBlock}).nStatus, 0);
    const std::vector<uint8_t> block = ReadBytes(strBlock);
    EXPECT_EQ(std::vector<uint8_t>(toStdout.strOut.begin(), toStdout.strOut.end()), block);

    // A link to a device is written through, as a shell redirection would; the link stays.
    const fs::path device = m_scratch.Path("out.lnk");
    fs::create_symlink("/dev/null", device);
    ASSERT_EQ(RunVantra({"block", m_strProject, "-o", device.string()}).nStatus, 0);
    EXPECT_TRUE(fs::is_symlink(device));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // A dangling link gets its target made.
    const fs::path dangling = m_scratch.Path("later.lnk");
    fs::create_symlink("later.bin", dangling);
    ASSERT_EQ(RunVantra({"block", m_strProject, "-o", dangling.string()}).nStatus, 0);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ReadBytes(m_scratch.Path("later.bin")), block);
}

TEST_F(Saving, StandardInputCannotBeSavedBack)
{
    const std::vector<uint8_t> project = ReadBytes(m_strProject);
    const std::string strProject(project.begin(), project.end());
    const CVantraResult refused = RunVantra({"links", "-", "--set", "1", "x"}, strProject);
    EXPECT_EQ(refused.nStatus, 2);
    EXPECT_NE(refused.strErr.find("standard input, which cannot be saved back"), std::string::npos) << refused.strErr;

    const CVantraResult made = RunVantra({"new", "-"});
    ASSERT_EQ(made.nStatus, 0);
    EXPECT_EQ(RunVantra({"show", "-"}, made.strOut).nStatus, 0);
}

TEST_F(Saving, ALaterSaveClearsTheTemporariesOfAKilledOne)
{
    const fs::path stale = m_scratch.Path(".menu.vproj.Ab12Cd.vantra-tmp");
    WriteBytes(stale, {'x'});
    const fs::path unrelated = m_scratch.Path(".other.vproj.Ab12Cd.vantra-tmp");
    WriteBytes(unrelated, {'y'});
    ASSERT_EQ(RunVantra({"links", m_strProject, "--set", "0", "a.html"}).nStatus, 0);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(unrelated));
}
