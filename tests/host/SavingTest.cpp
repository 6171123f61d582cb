// Saving projects and output files: commands at once lose nothing, links are followed, modes kept.
#include "tests/host/NewProjectTest.h"
#include "tests/host/VantraRunner.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <future>

namespace {

namespace fs = std::filesystem;

// Runs vantra commands on a project in a scratch folder and judges them by what they leave behind:
// exit status, messages, file bytes, permission bits, links and folder entries. Links reads the
// saved project back through a further command, so a test sees what really reached the disk. Tests
// of overlapping commands start them with std::async and keep the futures, whose get hands over
// the status and output of a run. Refusals here have status 1 for a file that cannot be used and 2
// for standard input where a save is needed.
class Saving : public CNewProjectTest {
protected:
    // A failed run is reported with EXPECT, because ASSERT returns without a value and would not
    // compile in a function that returns a string. The caller then still gets whatever was
    // printed.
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
    // std::launch::async gives each run a thread of its own; a deferred run would start at its
    // get, one after the other, and nothing would overlap. The lambda copies n because the loop
    // goes on changing it.
    for (int n = 0; n < 20; ++n)
        writers.push_back(std::async(std::launch::async, [this, n] {
            return RunVantra({"links", m_strProject, "--set", std::to_string(n), "page" + std::to_string(n) + ".html"});
        }));
    for (std::future<CVantraResult>& writer : writers) {
        const CVantraResult result = writer.get();
        EXPECT_EQ(result.nStatus, 0) << result.strErr;
    }
    const std::string strLinks = Links(m_strProject);
    // A lost update shows as a missing line. Number and page are searched for together, so the
    // line of 11, which holds "1\tpage11.html", cannot pass for that of 1.
    for (int n = 0; n < 20; ++n)
        EXPECT_NE(strLinks.find(std::to_string(n) + "\tpage" + std::to_string(n) + ".html\n"), std::string::npos) << n;
    // The project is the sole entry, so twenty saves left no temporary or lock file beside it.
    EXPECT_EQ(FolderEntries(m_scratch.Path("")), std::vector<std::string>{"menu.vproj"});
}

TEST_F(Saving, NewProjectsMadeAtOnceLetOneSucceed)
{
    const std::string strProject = m_scratch.Path("fresh.vproj").string();
    std::vector<std::future<CVantraResult>> makers;
    // The runs race for one path. Capturing strProject by reference holds because the futures are
    // declared after it, and the destructor of a std::async future waits for its run.
    for (int n = 0; n < 10; ++n)
        makers.push_back(std::async(std::launch::async, [&] { return RunVantra({"new", strProject}); }));
    int nMade = 0;
    for (std::future<CVantraResult>& maker : makers) {
        const CVantraResult result = maker.get();
        if (result.nStatus == 0) {
            ++nMade;
        } else {
            // A loser must fail for the expected reason; a crash or another error would also leave
            // one winner and go unnoticed.
            EXPECT_EQ(result.nStatus, 1);
            EXPECT_NE(result.strErr.find("already exists"), std::string::npos) << result.strErr;
        }
    }
    EXPECT_EQ(nMade, 1);
    // The winner's file must be readable as a project, not merely present.
    EXPECT_EQ(RunVantra({"show", strProject}).nStatus, 0);
    // A new project gets the mode of an ordinary new file: with a umask of 022 that is 0644, not
    // the tighter mode of a private temporary.
    EXPECT_EQ(PermissionBits(strProject), 0666 & ~CurrentUmask());
}

TEST_F(Saving, ALinkedProjectIsSavedAtItsTargetWithItsOwnMode)
{
    fs::create_directories(m_scratch.Path("real"));
    const fs::path target = m_scratch.Path("real/menu.vproj");
    fs::rename(m_strProject, target);
    // Mode 0600 differs from the 0644 that a umask of 022 would give, so a save that made its file
    // anew with default rights is caught below.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = m_scratch.Path("menu.vproj");
    // The target is relative and counts from the folder of the link, not from the working
    // directory.
    fs::create_symlink("real/menu.vproj", link);

    ASSERT_EQ(RunVantra({"links", link.string(), "--set", "1", "private.html"}).nStatus, 0);
    // Renaming a finished file over the path as given would have put a regular file in the place
    // of the link.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(Links(target.string()).find("1\tprivate.html\n"), std::string::npos);
    EXPECT_EQ(PermissionBits(target), 0600u);
    // A temporary of the save would lie beside the target, so the target's folder is looked at
    // too.
    EXPECT_EQ(FolderEntries(m_scratch.Path("real")), std::vector<std::string>{"menu.vproj"});
}

TEST_F(Saving, OutputFilesFollowLinksAndStandardOutput)
{
    const CVantraResult toStdout = RunVantra({"block", m_strProject, "-o", "-"});
    ASSERT_EQ(toStdout.nStatus, 0) << toStdout.strErr;
    const std::string strBlock = m_scratch.Path("block.bin").string();
    ASSERT_EQ(RunVantra({"block", m_strProject, "-o", strBlock}).nStatus, 0);
    const std::vector<uint8_t> block = ReadBytes(strBlock);
    // The block is binary, so both outputs are compared as bytes; a std::string carries zero bytes
    // unharmed.
    EXPECT_EQ(std::vector<uint8_t>(toStdout.strOut.begin(), toStdout.strOut.end()), block);

    // A link to a device is written through, as a shell redirection would; the link stays.
    const fs::path device = m_scratch.Path("out.lnk");
    fs::create_symlink("/dev/null", device);
    ASSERT_EQ(RunVantra({"block", m_strProject, "-o", device.string()}).nStatus, 0);
    EXPECT_TRUE(fs::is_symlink(device));
    // With enough rights, a save that renames a new file over the link's target would turn the
    // device into a regular file.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // A dangling link gets its target made.
    const fs::path dangling = m_scratch.Path("later.lnk");
    fs::create_symlink("later.bin", dangling);
    ASSERT_EQ(RunVantra({"block", m_strProject, "-o", dangling.string()}).nStatus, 0);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ReadBytes(m_scratch.Path("later.bin")), block);
}

TEST_F(Saving, AnOutputThatIsTheProjectItselfIsRefused)
{
    const std::vector<uint8_t> project = ReadBytes(m_strProject);
    const std::string strSymlink = m_scratch.Path("same.lnk").string();
    // Both names lead to the project's own file. The symbolic link can be resolved to the
    // project's path, but a hard link is a path in its own right, so comparing resolved paths does
    // not reveal it.
    fs::create_symlink(m_strProject, strSymlink);
    const std::string strHardLink = m_scratch.Path("same.hard").string();
    fs::create_hard_link(m_strProject, strHardLink);
    for (const std::string& strOutput : {m_strProject, strSymlink, strHardLink}) {
        for (const char* pszCommand : {"export", "block", "preview"}) {
            const CVantraResult refused = RunVantra({pszCommand, m_strProject, "-o", strOutput});
            EXPECT_EQ(refused.nStatus, 1) << pszCommand << " -o " << strOutput;
            EXPECT_EQ(refused.strErr, "vantra: " + strOutput + ": is the project " + m_strProject +
                                          " itself; the output would replace it, so name another file\n");
            // The bytes are compared after each refusal, so a command that empties its output
            // before checking it is found out by name.
            EXPECT_EQ(ReadBytes(m_strProject), project) << pszCommand << " -o " << strOutput;
        }
    }
    // A raw block alike, and a publish whose page would land on the project.
    const std::string strBlock = m_scratch.Path("block.bin").string();
    ASSERT_EQ(RunVantra({"block", m_strProject, "-o", strBlock}).nStatus, 0);
    const CVantraResult block = RunVantra({"export", "--block", strBlock, "-o", strBlock});
    EXPECT_EQ(block.nStatus, 1);
    EXPECT_NE(block.strErr.find("is the settings block " + strBlock + " itself"), std::string::npos) << block.strErr;
    const fs::path site = m_scratch.Path("site");
    fs::create_directories(site);
    // A publish into this folder writes index.html, which here shares its file with the project.
    fs::create_hard_link(m_strProject, site / "index.html");
    const CVantraResult published = RunVantra({"publish", m_strProject, "-o", site.string()});
    EXPECT_EQ(published.nStatus, 1);
    EXPECT_NE(published.strErr.find((site / "index.html").string() + ": is the project"), std::string::npos)
        << published.strErr;
    EXPECT_EQ(ReadBytes(m_strProject), project);
    // The refusal comes before any support file is left in the site.
    EXPECT_EQ(FolderEntries(site), std::vector<std::string>{"index.html"});
}

TEST_F(Saving, ACommandThatWaitsForTheProjectSaysSo)
{
    const std::string strWaiting = "vantra: waiting for another vantra to finish with " + m_strProject + "\n";
    const std::string strRenumbered =
        "vantra: warning: " + m_strProject +
        ": another vantra had the project; its items "
        "may have been renumbered meanwhile, so the numbers given may name other items now\n";
    // The links command names an item by number, and the number may mean another item once the
    // other command has finished. The other cases name no item, so they expect the waiting notice
    // alone.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"links", m_strProject, "--set", "0", "first.html"}, strWaiting + strRenumbered},
        {{"pages", m_strProject, "--add", "news"}, strWaiting},
        {{"language", m_strProject, "de"}, strWaiting},
        {{"edit", m_strProject, "--script", "-"}, strWaiting},  // an empty script: the sheet is cancelled
    };
    // The edit command opens a window; the offscreen platform lets Qt do that without a display,
    // and the configuration folder keeps the user's own settings out of the run.
    CRunSettings settings;
    settings.m_Environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_CONFIG_HOME", m_scratch.Path("config").string()}};
    for (const auto& [args, strExpected] : cases) {
        // The future lives outside the inner block so that get comes after the lock is gone.
        // Calling get while the lock is held would wait for a command that itself waits for this
        // test.
        std::future<CVantraResult> waiting;
        {
            const CHeldLock held(m_strProject);
            waiting = std::async(std::launch::async, [&] { return RunVantra(args, {}, settings); });
            // Without this wait the lock could be released before the command reached it, and no
            // notice would be printed.
            held.AwaitWaiter();
        }
        const CVantraResult result = waiting.get();
        EXPECT_EQ(result.nStatus, 0) << args[0];
        EXPECT_EQ(result.strErr, strExpected) << args[0];
    }
    // Without another command in the way nothing is said.
    const CVantraResult alone = RunVantra({"links", m_strProject, "--set", "0", "again.html"});
    EXPECT_EQ(alone.nStatus, 0);
    EXPECT_EQ(alone.strErr, "");
}

TEST_F(Saving, ANewProjectThroughALinkIntoAMissingFolderNamesTheFolder)
{
    const fs::path link = m_scratch.Path("elsewhere.vproj");
    fs::create_symlink(m_scratch.Path("gone/deeper/menu.vproj"), link);
    const CVantraResult refused = RunVantra({"new", link.string()});
    EXPECT_EQ(refused.nStatus, 1);
    // The message names the link as it was typed, but the folder as found through the link, since
    // that is the one to be made.
    EXPECT_EQ(refused.strErr, "vantra: " + link.string() + ": cannot write: the folder " +
                                  m_scratch.Path("gone/deeper").string() + " does not exist\n");
}

TEST_F(Saving, StandardInputCannotBeSavedBack)
{
    const std::vector<uint8_t> project = ReadBytes(m_strProject);
    const std::string strProject(project.begin(), project.end());
    // The input is a complete project, so the refusal is about where it comes from and not about
    // its contents.
    const CVantraResult refused = RunVantra({"links", "-", "--set", "1", "x"}, strProject);
    EXPECT_EQ(refused.nStatus, 2);
    EXPECT_NE(refused.strErr.find("standard input, which cannot be saved back"), std::string::npos) << refused.strErr;

    const CVantraResult made = RunVantra({"new", "-"});
    ASSERT_EQ(made.nStatus, 0);
    // What new prints is fed to show, which proves the printed project whole.
    EXPECT_EQ(RunVantra({"show", "-"}, made.strOut).nStatus, 0);
}

TEST_F(Saving, ALaterSaveClearsTheTemporariesOfAKilledOne)
{
    const fs::path stale = m_scratch.Path(".menu.vproj.Ab12Cd.vantra-tmp");
    WriteBytes(stale, {'x'});
    // This name differs in the project part alone. Clearing by the ending would also remove the
    // temporary of another project, whose save may still be under way.
    const fs::path unrelated = m_scratch.Path(".other.vproj.Ab12Cd.vantra-tmp");
    WriteBytes(unrelated, {'y'});
    ASSERT_EQ(RunVantra({"links", m_strProject, "--set", "0", "a.html"}).nStatus, 0);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(unrelated));
}
