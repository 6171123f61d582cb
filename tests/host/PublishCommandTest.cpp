// vantra publish: a complete page from the module's texts, the support files beside it, the module's
// own files, and a warning for every linked local file that could not be published.
#include "tests/host/NewProjectTest.h"
#include "tests/host/VantraRunner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Gives what the module writes for one part of the page, so that the page can be compared with the
// module's own text instead of a copy kept here. The check is an EXPECT because an ASSERT cannot
// be used in a function that returns a value.
std::string Emit(const std::string& strWhat, const std::string& strProject, std::vector<std::string> extra = {})
{
    std::vector<std::string> args = {"emit", strWhat, strProject};
    args.insert(args.end(), extra.begin(), extra.end());
    const CVantraResult result = RunVantra(args);
    EXPECT_EQ(result.nStatus, 0) << result.strErr;
    return result.strOut;
}

// Does to the emitted text what publishing does to the page: "$ID$" becomes the menu's name there.
// The search goes on from the place of the replacement, which holds no "$", so the loop ends.
std::string Named(std::string strText)
{
    for (size_t n = strText.find("$ID$"); n != std::string::npos; n = strText.find("$ID$", n))
        strText.replace(n, 4, "VantraMenu1");
    return strText;
}

class PublishCommand : public CNewProjectTest {
protected:
    // Adds the extra arguments after the output folder and returns the result unchecked, since
    // some tests expect a failure.
    CVantraResult Publish(const fs::path& site, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {"publish", m_strProject, "-o", site.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunVantra(args);
    }
};

}  // namespace

TEST_F(PublishCommand, WritesACompletePageFromTheModulesTexts)
{
    const fs::path site = m_scratch.Path("site");
    const CVantraResult result = Publish(site);
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_EQ(result.strOut, (site / "index.html").string() + "\n");
    EXPECT_EQ(result.strErr, "");
    const std::string strPage = Text(site / "index.html");

    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the page begins with the text and not just whether it holds it.
    EXPECT_EQ(strPage.rfind("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\r\n",
                            0),
              0u);
    EXPECT_EQ(strPage.find("$ID$"), std::string::npos);
    // The wider breakpoint has to come first. A window 400 pixels wide matches both queries, and
    // between rules of equal weight the later one wins, so the 480 block must follow the 768 block
    // to take effect.
    const std::string strBreakpoints = "@media only screen and (max-width: 768px)\r\n{\r\n" +
                                       Named(Emit("breakpoint-css", m_strProject, {"--breakpoint", "1"})) +
                                       "}\r\n@media only screen and (max-width: 480px)\r\n{\r\n" +
                                       Named(Emit("breakpoint-css", m_strProject, {"--breakpoint", "2"})) +
                                       "}\r\n</style>\r\n";
    // The parts are compared as one joined string, so this also fails when something slips in
    // between the menu's own rules and the breakpoints or when their order changes.
    EXPECT_NE(strPage.find("<style type=\"text/css\">\r\n" + Named(Emit("css", m_strProject)) + strBreakpoints),
              std::string::npos);
    // jQuery has to be loaded before the module's header text and before the ready block, which
    // calls $ as soon as it runs.
    EXPECT_NE(strPage.find("<script type=\"text/javascript\" src=\"jquery-1.11.1.min.js\"></script>\r\n" +
                           Named(Emit("header", m_strProject)) + "</head>\r\n<body>\r\n" +
                           Named(Emit("html", m_strProject)) +
                           "<script type=\"text/javascript\">\r\n$(document).ready(function()\r\n{\r\n" +
                           Named(Emit("ready", m_strProject)) + "});\r\n</script>\r\n</body>\r\n</html>\r\n"),
              std::string::npos);
    EXPECT_EQ(strPage.find("FontAwesome"), std::string::npos) << "a menu without icons needs no icon font";

    EXPECT_EQ(ReadBytes(site / "jquery-1.11.1.min.js"),
              ReadBytes(fs::path(VANTRA_SUPPORT_DIR) / "jquery-1.11.1.min.js"));
    EXPECT_EQ(ReadBytes(site / "cv.vantramenu.js"), ReadBytes(VANTRA_CLIENT_SCRIPT));
    EXPECT_FALSE(fs::exists(site / "fontawesome-webfont.ttf"));

    // Publishing again into the same folder replaces every file with the same bytes.
    const std::vector<uint8_t> first = ReadBytes(site / "index.html");
    // Spoils one published file, so that a second publish which skipped files already there would
    // be noticed.
    WriteBytes(site / "cv.vantramenu.js", {'x'});
    ASSERT_EQ(Publish(site).nStatus, 0);
    EXPECT_EQ(ReadBytes(site / "index.html"), first);
    EXPECT_EQ(ReadBytes(site / "cv.vantramenu.js"), ReadBytes(VANTRA_CLIENT_SCRIPT));
}

TEST_F(PublishCommand, FolderEntriesPlaceTheHostsAndTheModulesScriptsAlike)
{
    const fs::path site = m_scratch.Path("site");
    // The folder is given as Scripts but is expected as scripts, both in the links and on disk. On
    // a file system that tells capitals apart, a difference between the two would break the page.
    ASSERT_EQ(Publish(site, {"--folder", "js|Scripts"}).nStatus, 0);
    const std::string strPage = Text(site / "index.html");
    EXPECT_NE(strPage.find("src=\"scripts/jquery-1.11.1.min.js\""), std::string::npos);
    EXPECT_NE(strPage.find("src=\"scripts/cv.vantramenu.js\""), std::string::npos);
    EXPECT_TRUE(fs::exists(site / "scripts" / "jquery-1.11.1.min.js"));
    EXPECT_TRUE(fs::exists(site / "scripts" / "cv.vantramenu.js"));
    // The script is moved to the folder, not copied there as well.
    EXPECT_FALSE(fs::exists(site / "jquery-1.11.1.min.js"));
}

TEST_F(PublishCommand, LinkedFilesThatDoNotArriveAreNamedAndThePublishStillSucceeds)
{
    const fs::path docs = m_scratch.Path("docs");
    fs::create_directories(docs);
    // The space and the & have to be escaped in a link, yet the copy must carry the plain name.
    WriteBytes(docs / "R&D notes.txt", {'n'});
    WriteBytes(docs / "plan.pdf", {'p'});
    const std::vector<std::pair<std::string, std::string>> links = {
        {"0", "file://" + (docs / "R&D notes.txt").string()},
        {"2", "file://" + (docs / "plan.pdf").string()},
        {"31", "file://" + (docs / "gone.txt").string()},
    };
    for (const auto& [strNumber, strLink] : links)
        ASSERT_EQ(RunVantra({"links", m_strProject, "--set", strNumber, strLink}).nStatus, 0);

    const fs::path site = m_scratch.Path("site");
    // The entry sends files by their extension: plan.pdf goes to files, while the text file stays
    // at the top of the site.
    const CVantraResult result = Publish(site, {"--folder", "pdf|files"});
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_TRUE(fs::exists(site / "R&D notes.txt"));
    EXPECT_TRUE(fs::exists(site / "files" / "plan.pdf"));
    // The whole error output is compared, so items 0 and 2, which were copied, must not be warned
    // of. The missing file gives a warning only, and the status stays 0.
    EXPECT_EQ(result.strErr, "vantra: warning: item 31 links to the local file \"" + links[2].second +
                                 "\", which is not published in " + site.string() + "\n");

    // A source that has gone since the last publish is named even though its old copy is still there.
    fs::remove(docs / "plan.pdf");
    const CVantraResult again = Publish(site, {"--folder", "pdf|files"});
    EXPECT_EQ(again.nStatus, 0);
    // Only a part is looked for here, because item 31 is still missing and is warned of as well.
    EXPECT_NE(again.strErr.find("item 2 links to the local file"), std::string::npos) << again.strErr;
}

TEST_F(PublishCommand, BadInputIsRefusedBeforeAnythingIsWritten)
{
    const fs::path site = m_scratch.Path("site");
    // A folder that climbs out of the site, an absolute one and one with a quote are each refused
    // as a wrong command line, with status 2. Failures that concern files give status 1 below.
    for (const char* pszEntry : {"js|../outside", "js|/etc", "js|a\"b"}) {
        const CVantraResult refused = Publish(site, {"--folder", pszEntry});
        EXPECT_EQ(refused.nStatus, 2) << pszEntry;
        std::string strShown = pszEntry;  // a quote in the entry is shown escaped
        // After the insertion the quote stands at n + 1, so the search goes on at n + 2; from n +
        // 1 it would find the same quote for ever. For js|a"b the quote at 4 moves to 5 and the
        // search resumes at 6.
        for (size_t n = strShown.find('"'); n != std::string::npos; n = strShown.find('"', n + 2))
            strShown.insert(n, "\\");
        EXPECT_NE(refused.strErr.find("--folder: the folder of \"" + strShown + "\""), std::string::npos)
            << refused.strErr;
    }
    EXPECT_FALSE(fs::exists(site));

    const std::vector<uint8_t> project = ReadBytes(m_strProject);
    // Thirty bytes end inside the host section, which runs from byte 12 to byte 44 with its
    // header.
    WriteBytes(m_strProject, std::vector<uint8_t>(project.begin(), project.begin() + 30));
    const CVantraResult damaged = Publish(site);
    EXPECT_EQ(damaged.nStatus, 1);
    EXPECT_EQ(damaged.strErr.rfind("vantra: " + m_strProject + ": damaged project file", 0), 0u) << damaged.strErr;
    EXPECT_FALSE(fs::exists(site));

    // The whole project is put back first, so that the next failure can come only from the output
    // path.
    WriteBytes(m_strProject, project);
    // A plain file stands where the folder should be made. It must be neither replaced nor
    // changed.
    WriteBytes(m_scratch.Path("taken"), {'x'});
    const CVantraResult blocked = Publish(m_scratch.Path("taken"));
    EXPECT_EQ(blocked.nStatus, 1);
    EXPECT_NE(blocked.strErr.find("cannot make the publish folder"), std::string::npos) << blocked.strErr;
    EXPECT_EQ(ReadBytes(m_scratch.Path("taken")), std::vector<uint8_t>{'x'});
}
