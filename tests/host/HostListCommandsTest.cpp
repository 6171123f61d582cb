// vantra pages, folders and breakpoints as a user runs them, and what show and publish make of them.
#include "tests/host/NewProjectTest.h"
#include "tests/host/VantraRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The tests change one project through separate vantra runs, so whatever one command leaves for
// the next has passed through the project file.
class HostListCommands : public CNewProjectTest {
protected:
    HostListCommands() : CNewProjectTest("site.vproj") {}

    // Runs a change that must succeed.
    void Change(const std::vector<std::string>& args, const std::string& strInput = {})
    {
        const CVantraResult result = RunVantra(args, strInput);
        // A fatal assertion leaves this helper but not the test that called it; the test is marked
        // as failed and carries on with its next line.
        ASSERT_EQ(result.nStatus, 0) << result.strErr;
    }

    // A change refused with this status leaves the project as it was, byte for byte.
    void ExpectRefused(const std::vector<std::string>& args, int nStatus, const std::string& strMessage)
    {
        const std::vector<uint8_t> before = ReadBytes(m_strProject);
        const CVantraResult result = RunVantra(args);
        EXPECT_EQ(result.nStatus, nStatus) << args[0] << " " << args.back();
        // Looks for a part of the message, so callers give just the words that identify the
        // reason.
        EXPECT_NE(result.strErr.find(strMessage), std::string::npos) << result.strErr;
        EXPECT_EQ(ReadBytes(m_strProject), before);
    }

    std::string Shown() { return RunVantra({"show", m_strProject}).strOut; }
};

}  // namespace

TEST_F(HostListCommands, PagesAreAddedOneByOneAndShown)
{
    // The folder has to come first, since a page cannot be added below a path that does not exist.
    Change({"pages", m_strProject, "--add-folder", "Products"});
    // No address is given, so it is derived from the name: Shoes becomes ./Shoes.html.
    Change({"pages", m_strProject, "--add", "Products/Shoes", "--bookmark", "top", "--bookmark", "sizes"});
    // The lowercase path finds the folder Products, and --url takes the place of the derived
    // ./Bags.html.
    Change({"pages", m_strProject, "--add", "products/Bags", "--url", "./bags.html"});
    // In a new project index is the page being edited. The mark moves instead of being added,
    // which is why index is listed without it below.
    Change({"pages", m_strProject, "--current", "Products/Shoes"});
    const std::string strPages =
        "site pages:\n"
        "  page \"index\"  url \"./index.html\"\n"
        "  folder \"Products\"\n"
        "    page \"Shoes\"  url \"./Shoes.html\"  #\"top\"  #\"sizes\"  current\n"
        "    page \"Bags\"  url \"./bags.html\"\n";
    EXPECT_EQ(RunVantra({"pages", m_strProject}).strOut, strPages);
    EXPECT_NE(Shown().find(strPages + "publish folders: none\nlayouts: 0 desktop, 1 up to 768 px, 2 up to 480 px\n"),
              std::string::npos);

    // Removing a folder takes its pages along, here including the current one, so no page is
    // marked afterwards.
    Change({"pages", m_strProject, "--remove", "products"});
    EXPECT_EQ(RunVantra({"pages", m_strProject}).strOut, "site pages:\n  page \"index\"  url \"./index.html\"\n");
}

TEST_F(HostListCommands, PagesComeFromASiteStructureText)
{
    const std::string strText =
        "<?xml version=\"1.0\"?>\n<site>\n<folder name=\"Docs\">\n<page name=\"guide\" url=\"./guide.html\">"
        "<bookmark name=\"install\"/></page>\n</folder>\n<span><page name=\"lost\"/></span>\n"
        "<page name=\"home\" url=\"./home.html\" current_page=\"true\"/>\n</site>\n";
    const CVantraResult result = RunVantra({"pages", m_strProject, "--from", "-"}, strText);
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_NE(result.strErr.find("warning: standard input: \"span\" at the top level: left out"), std::string::npos);
    // The text replaces the whole list: index from the new project is gone. The unknown span is
    // dropped together with the page inside it, so "lost" does not move up a level.
    EXPECT_EQ(RunVantra({"pages", m_strProject}).strOut,
              "site pages:\n  folder \"Docs\"\n    page \"guide\"  url \"./guide.html\"  #\"install\"\n"
              "  page \"home\"  url \"./home.html\"  current\n");
}

TEST_F(HostListCommands, RemovingThePageBeingEditedSaysSo)
{
    Change({"pages", m_strProject, "--add", "about"});
    // Removing a page that is not being edited gives no warning.
    const CVantraResult kept = RunVantra({"pages", m_strProject, "--remove", "about"});
    EXPECT_EQ(kept.nStatus, 0);
    EXPECT_EQ(kept.strErr, "");
    // INDEX matches without regard to case, and the warning quotes the name as the site spells it.
    // It is a warning and not a refusal, so the status is 0.
    const CVantraResult removed = RunVantra({"pages", m_strProject, "--remove", "INDEX"});
    EXPECT_EQ(removed.nStatus, 0);
    EXPECT_EQ(removed.strErr, "vantra: warning: " + m_strProject +
                                  ": the page being edited, \"index\", is removed; no "
                                  "page is current now (set one with --current)\n");
}

TEST_F(HostListCommands, ASiteTextFromStandardInputIsReadBeforeTheProjectIsLocked)
{
    int fdInput = -1;
    const pid_t pid = StartVantraWithInput({"pages", m_strProject, "--from", "-"}, fdInput);
    // The text breaks off inside a tag and the pipe stays open, so the command has to wait for the
    // rest.
    const std::string strStart = "<site><page name=\"piped\" ";
    ASSERT_EQ(::write(fdInput, strStart.data(), strStart.size()), static_cast<ssize_t>(strStart.size()));
    // FIONREAD reports how many bytes are still in the pipe. Starting at 1 makes the loop ask at
    // least once; 0 means that vantra has taken them all.
    for (int nUnread = 1; nUnread > 0;)  // until vantra has taken the bytes and waits for more
        if (::ioctl(fdInput, FIONREAD, &nUnread) != 0 || nUnread > 0)
            ::usleep(10000);
    // While the pipe stays open another command changes the project, without waiting for it.
    std::future<CVantraResult> other = std::async(std::launch::async, [&] {
        return RunVantra({"breakpoints", m_strProject, "--set", "900"});
    });
    const bool bFinished = other.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    // Not a fatal assertion, because the test must go on to complete the input and close the pipe.
    // Leaving early would keep the first command waiting, and the future's destructor would block
    // until the second one ended.
    EXPECT_TRUE(bFinished) << "a change waited for the command that reads its standard input";
    const std::string strEnd = "url=\"./piped.html\"/></site>";
    ASSERT_EQ(::write(fdInput, strEnd.data(), strEnd.size()), static_cast<ssize_t>(strEnd.size()));
    ::close(fdInput);
    // This can return only now that the pipe is closed, since the end of the input lets the
    // command finish.
    EXPECT_EQ(WaitForVantra(pid), 0);
    const CVantraResult changed = other.get();
    EXPECT_EQ(changed.nStatus, 0) << changed.strErr;
    if (bFinished)
        EXPECT_EQ(changed.strErr, "");
    // Both changes must survive. Had the first command loaded the project before waiting for its
    // input, its save would have put the old breakpoints back over the 900.
    EXPECT_NE(Shown().find("piped"), std::string::npos) << Shown();
    EXPECT_NE(Shown().find("900"), std::string::npos) << Shown();
}

TEST_F(HostListCommands, FoldersAndBreakpointsReachThePublishedPage)
{
    // A pair reads extension, bar, folder: js|scripts sends script files to scripts, which is
    // where the published page looks for jQuery below.
    Change({"folders", m_strProject, "--set", "pdf|files", "js|scripts"});
    Change({"breakpoints", m_strProject, "--set", "1024", "600"});
    EXPECT_EQ(RunVantra({"folders", m_strProject}).strOut, "publish folders: \"pdf|files\" \"js|scripts\"\n");
    EXPECT_EQ(RunVantra({"breakpoints", m_strProject}).strOut, "layouts: 0 desktop, 1 up to 1024 px, 2 up to 600 px\n");

    const std::string strSite = m_scratch.Path("out").string();
    ASSERT_EQ(RunVantra({"publish", m_strProject, "-o", strSite}).nStatus, 0);
    std::ifstream page(strSite + "/index.html");
    const std::string strPage((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    EXPECT_NE(strPage.find("max-width: 1024px"), std::string::npos);
    // Setting breakpoints replaces the earlier ones, so the initial 768 must not linger beside
    // 1024.
    EXPECT_EQ(strPage.find("max-width: 768px"), std::string::npos);
    EXPECT_NE(strPage.find("src=\"scripts/jquery-1.11.1.min.js\""), std::string::npos);

    // For breakpoints, --clear and --reset differ: the first leaves the desktop layout alone, the
    // second brings back 768 and 480.
    Change({"folders", m_strProject, "--clear"});
    Change({"breakpoints", m_strProject, "--clear"});
    EXPECT_NE(Shown().find("publish folders: none\nlayouts: 0 desktop\n"), std::string::npos);
    Change({"breakpoints", m_strProject, "--reset"});
    EXPECT_EQ(RunVantra({"breakpoints", m_strProject}).strOut, "layouts: 0 desktop, 1 up to 768 px, 2 up to 480 px\n");
}

TEST_F(HostListCommands, RefusalsChangeNothing)
{
    ExpectRefused({"pages", m_strProject, "--add", "Nowhere/page"}, 1, "no folder or page \"Nowhere\"");
    ExpectRefused({"pages", m_strProject, "--add", "bad\"name"}, 1, "may not hold");
    ExpectRefused({"pages", m_strProject, "--remove", "nothing"}, 1, "no folder or page \"nothing\"");
    // The site's reader and every path compare names without regard to letter case.
    ExpectRefused({"pages", m_strProject, "--add", "Index"}, 1, "the site has \"index\" there already");
    // Pages and folders share their names within a parent, so a folder cannot take the name of a
    // page.
    ExpectRefused({"pages", m_strProject, "--add-folder", "INDEX"}, 1, "the site has \"index\" there already");
    // A text without any element of a site structure would leave the site without pages.
    for (const std::string strText : {"{\"items\": [{\"caption\": \"Home\"}]}", "just words\n", ""}) {
        // The file is rewritten in each round with JSON, plain words or nothing, and its path must
        // appear in the message.
        const std::string strFile = m_scratch.Path("not-a-site.txt").string();
        WriteBytes(strFile, std::vector<uint8_t>(strText.begin(), strText.end()));
        ExpectRefused({"pages", m_strProject, "--from", strFile}, 1,
                      strFile + ": holds no site structure (no <site>, <folder> or <page> element); the pages stay");
    }
    // From here on the command line itself is refused, with status 2: options that exclude or
    // require each other, then values of the wrong form or range.
    ExpectRefused({"pages", m_strProject, "--add", "a", "--remove", "index"}, 2, "excludes");
    ExpectRefused({"pages", m_strProject, "--url", "./x.html"}, 2, "requires");
    ExpectRefused({"folders", m_strProject, "--set", "files"}, 2, "\"files\" has no \"|\"");
    ExpectRefused({"folders", m_strProject, "--set", "js|../up"}, 2, "inside the publish folder");
    ExpectRefused({"breakpoints", m_strProject, "--set", "0"}, 2, "not in range");
    ExpectRefused({"breakpoints", m_strProject, "--set", "wide"}, 2, "wide");
}
