// vantra publish where files clash or cannot be written, folder names that links could misread, and
// links that only look local: the page and its copies always agree, and a failed publish leaves
// nothing new behind.
#include "host/PageLinks.h"
#include "host/ProjectFile.h"
#include "host/ProjectStore.h"
#include "platform/WideString.h"
#include "tests/host/NewProjectTest.h"
#include "tests/host/VantraRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// The file a relative link of the page names, as the browser resolves it: %XX decoded.
fs::path Resolved(const fs::path& site, const std::string& strLink)
{
    std::string strPath;
    for (size_t n = 0; n < strLink.size(); ++n) {
        // An escape is decoded only when two characters follow the percent sign. Each is decoded
        // once, so %252e gives the text %2e and not a dot.
        if (strLink[n] == '%' && n + 2 < strLink.size()) {
            strPath += static_cast<char>(std::stoi(strLink.substr(n + 1, 2), nullptr, 16));
            n += 2;
        } else {
            strPath += strLink[n];
        }
    }
    // Works on the text alone, without looking at the disk. A link that decodes to ".." therefore
    // ends outside the site's path, where the callers' checks can see it.
    return (site / strPath).lexically_normal();
}

// The value of the first attribute or function call that follows strStart in the page.
std::string ValueAfter(const std::string& strPage, const std::string& strStart, char chEnd = '"')
{
    // Returns an empty string when strStart is not in the page. When the closing character is
    // missing, the value runs to the end of the page.
    const size_t nAt = strPage.find(strStart);
    if (nAt == std::string::npos)
        return {};
    const size_t nValue = nAt + strStart.size();
    return strPage.substr(nValue, strPage.find(chEnd, nValue) - nValue);
}

std::vector<std::string> AllValuesAfter(const std::string& strPage, const std::string& strStart)
{
    std::vector<std::string> values;
    // Each match is handed on as the rest of the page from that point, so ValueAfter finds this
    // very match first. The search then moves on by one character to reach the next.
    for (size_t nAt = strPage.find(strStart); nAt != std::string::npos; nAt = strPage.find(strStart, nAt + 1))
        values.push_back(ValueAfter(strPage.substr(nAt), strStart));
    return values;
}

std::vector<fs::path> Contents(const fs::path& folder)
{
    std::vector<fs::path> contents;
    // Lists folders as well as files, so that a sub-folder left behind by a failed publish shows
    // up too.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        contents.push_back(entry.path());
    // A directory is walked in no particular order; sorting lets the lists be compared directly.
    std::sort(contents.begin(), contents.end());
    return contents;
}

class PublishSafety : public CNewProjectTest {
protected:
    // Replaces the link the item had before, which lets a loop reuse one item. The ASSERT leaves
    // only this helper when it fails, and the test itself goes on.
    void SetLink(int nItem, const std::string& strLink)
    {
        ASSERT_EQ(RunVantra({"links", m_strProject, "--set", std::to_string(nItem), strLink}).nStatus, 0);
    }

    // Makes or rewrites a file of one byte and gives its path. The tests also call it just to name
    // a file again, and must then pass the same character, or the content changes to the default
    // "d".
    fs::path Document(const std::string& strRelative, char chContent = 'd')
    {
        const fs::path path = m_scratch.Path("docs") / strRelative;
        fs::create_directories(path.parent_path());
        WriteBytes(path, {static_cast<uint8_t>(chContent)});
        return path;
    }

    CVantraResult Publish(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {"publish", m_strProject, "-o", m_site.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunVantra(args);
    }

    // This is only a path. The folder is not made here, so a test can tell from its absence that a
    // refused publish wrote nothing. The fixture's scratch folder belongs to the base class and is
    // ready before this member is set.
    fs::path m_site = m_scratch.Path("site");
};

}  // namespace

TEST_F(PublishSafety, TwoFilesForOnePlaceAreRefusedBeforeAnythingIsWritten)
{
    // The two files differ in folder and content but share a name, and without a folder entry both
    // would land at the top of the site as s.txt.
    SetLink(0, "file://" + Document("a/s.txt", 'a').string());
    SetLink(1, "file://" + Document("b/s.txt", 'b').string());
    const CVantraResult refused = Publish();
    EXPECT_EQ(refused.nStatus, 1);
    EXPECT_EQ(LineCount(refused.strErr), 1u) << refused.strErr;
    EXPECT_NE(refused.strErr.find("item 0 (\"file://" + Document("a/s.txt", 'a').string() + "\") and item 1"),
              std::string::npos)
        << refused.strErr;
    EXPECT_NE(refused.strErr.find("both be published as s.txt"), std::string::npos) << refused.strErr;
    EXPECT_FALSE(fs::exists(m_site));

    // One file linked twice is one copy.
    SetLink(1, "file://" + Document("a/s.txt", 'a').string());
    ASSERT_EQ(Publish().nStatus, 0);
    EXPECT_EQ(ReadBytes(m_site / "s.txt"), std::vector<uint8_t>{'a'});
}

TEST_F(PublishSafety, ALinkedFileNeverReplacesOneOfThePagesOwn)
{
    // In the last case the folder entry moves the module's script and the linked file alike, so
    // they meet again at scripts/cv.vantramenu.js. The check has to compare final places and not
    // just names.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"index.html", {}},
        {"cv.vantramenu.js", {}},
        {"jquery-1.11.1.min.js", {}},
        {"cv.vantramenu.js", {"--folder", "js|scripts"}},
    };
    for (const auto& [strName, folders] : cases) {
        SetLink(3, "file://" + Document("other/" + strName).string());
        const CVantraResult refused = Publish(folders);
        EXPECT_EQ(refused.nStatus, 1) << strName;
        EXPECT_NE(refused.strErr.find("item 3 (\"file://"), std::string::npos) << refused.strErr;
        EXPECT_NE(refused.strErr.find("the page's own file"), std::string::npos) << refused.strErr;
        EXPECT_FALSE(fs::exists(m_site)) << strName;
    }
}

TEST_F(PublishSafety, AFileThatCannotBeWrittenFailsThePublishAndLeavesNothingNew)
{
    // A folder with the script's name cannot be replaced by a file, which makes the publish fail
    // at a point the test chooses.
    fs::create_directories(m_site / "cv.vantramenu.js");
    const CVantraResult failed = Publish();
    EXPECT_EQ(failed.nStatus, 1);
    EXPECT_EQ(failed.strErr, "vantra: " + (m_site / "cv.vantramenu.js").string() +
                                 ": cannot write this file of the page: a folder of that name is in the way\n");
    // What was there before stays, and neither the page nor jQuery may remain from the failed run.
    EXPECT_EQ(Contents(m_site), std::vector<fs::path>{m_site / "cv.vantramenu.js"});

    // A linked file's copy alike; the sub-folders the publish made go too.
    fs::remove_all(m_site);
    fs::create_directories(m_site / "plan.txt");
    SetLink(2, "file://" + Document("plan.txt").string());
    SetLink(4, "file://" + Document("price.pdf").string());
    // The blocked file is plan.txt, while price.pdf is meant for files/pdf. Neither that copy nor
    // the two nested folders made for it may be left over.
    const CVantraResult blocked = Publish({"--folder", "pdf|files/pdf"});
    EXPECT_EQ(blocked.nStatus, 1);
    EXPECT_EQ(LineCount(blocked.strErr), 1u) << blocked.strErr;
    EXPECT_NE(blocked.strErr.find("plan.txt: cannot write the copy of " + Document("plan.txt").string() +
                                  " that item 2 links to"),
              std::string::npos)
        << blocked.strErr;
    EXPECT_EQ(Contents(m_site), std::vector<fs::path>{m_site / "plan.txt"});
}

TEST_F(PublishSafety, AFullDiskFailsThePublishAndRemovesTheFolderItMade)
{
    CRunSettings settings;
    // Stands in for the full disk. The minified jQuery file alone is many times larger than 4096
    // bytes, so the publish cannot write it whole.
    settings.m_nFileSize = 4096;
    // Neither the site folder nor the one inside it exists yet, so the publish has to make both
    // and must take both away again when it fails.
    const CVantraResult failed = RunVantra({"publish", m_strProject, "-o", (m_site / "deeper").string()}, {}, settings);
    EXPECT_EQ(failed.nStatus, 1);
    EXPECT_EQ(LineCount(failed.strErr), 1u) << failed.strErr;
    EXPECT_NE(failed.strErr.find("cannot write"), std::string::npos) << failed.strErr;
    EXPECT_FALSE(fs::exists(m_site));
}

TEST_F(PublishSafety, FolderNamesThatLinksCouldMisreadNameTheCopiedFile)
{
    SetLink(2, "file://" + Document("plan.pdf").string());
    // Unescaped, %2e%2e would be read as "..", # would begin a fragment and ? a query, so the link
    // would name another file. The percent sign itself must be escaped: %252e%252e decodes to the
    // folder %2e%2e that is on disk.
    for (const char* pszFolder : {"%2e%2e", "%2e%2e/%2e%2e", "a#b", "c?d", "r&d"}) {
        // Clears the previous round, so that a file left from another folder name cannot satisfy
        // the checks.
        fs::remove_all(m_site);
        const std::string strJs = std::string("js|") + pszFolder;
        const std::string strPdf = std::string("pdf|") + pszFolder;
        const CVantraResult result = Publish({"--folder", strJs, "--folder", strPdf});
        ASSERT_EQ(result.nStatus, 0) << pszFolder << ": " << result.strErr;
        const std::string strPage = Text(m_site / "index.html");
        std::vector<std::string> links = AllValuesAfter(strPage, "src=\"");
        // The search text includes the leading "./", which is put back here. If the menu's link
        // were missing, "./" alone would resolve to the site folder, which is no regular file, and
        // the check would fail.
        links.push_back("./" + ValueAfter(strPage, "<a href=\"./"));
        // Two scripts, jQuery and the module's own, and the link to the PDF file.
        ASSERT_EQ(links.size(), 3u) << pszFolder;
        for (const std::string& strLink : links) {
            const fs::path file = Resolved(m_site, strLink);
            EXPECT_TRUE(fs::is_regular_file(file)) << pszFolder << ": " << strLink;
            // The slash at the end matters: without it, a neighbour whose name merely starts with
            // the site's name would pass as inside.
            EXPECT_EQ(file.string().rfind(m_site.string() + "/", 0), 0u) << pszFolder << ": " << strLink;
        }
        EXPECT_TRUE(fs::is_regular_file(m_site / pszFolder / "cv.vantramenu.js")) << pszFolder;
    }
}

TEST_F(PublishSafety, OnlyALinkThatBeginsWithTheFileSchemeCopiesAFile)
{
    const fs::path secret = Document("id_rsa", 's');
    const std::string strLink = "http://example.com/?u=file://" + secret.string();
    SetLink(5, strLink);
    const CVantraResult result = Publish();
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    // The link is not treated as a local one at all, so there is no warning about an unpublished
    // file either.
    EXPECT_EQ(result.strErr, "");
    EXPECT_FALSE(fs::exists(m_site / "id_rsa"));
    EXPECT_NE(Text(m_site / "index.html").find("<a href=\"" + strLink + "\">"), std::string::npos);
}

TEST_F(PublishSafety, ThePlaceholderInAFileNameSurvivesInTheLink)
{
    // Publishing replaces "$ID$" throughout the page with the menu's name, which would also change
    // this file's name in the link and leave it pointing to nothing.
    SetLink(6, "file://" + Document("report-$ID$.txt").string());
    const CVantraResult result = Publish();
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_EQ(result.strErr, "");
    const std::string strPage = Text(m_site / "index.html");
    const std::string strHref = ValueAfter(strPage, "./report-", '"');
    // Escaping the first "$" is enough to break up the placeholder, and the browser decodes %24
    // back to it. The copy on disk thus keeps the name report-$ID$.txt.
    EXPECT_EQ(strHref, "%24ID$.txt");
    EXPECT_TRUE(fs::is_regular_file(Resolved(m_site, "./report-" + strHref)));
}

TEST_F(PublishSafety, ALaterPublishClearsTheTemporariesOfAKilledOne)
{
    ASSERT_EQ(Publish({"--folder", "js|scripts"}).nStatus, 0);
    const std::vector<fs::path> published = Contents(m_site);
    // The leftovers are made by hand: a dot, the final name, six characters and the ending
    // .vantra-tmp, placed beside the file they were meant to become. One is in a sub-folder, so
    // clearing the top of the site alone is not enough.
    const fs::path stalePage = m_site / ".index.html.x1Y2z3.vantra-tmp";
    const fs::path staleScript = m_site / "scripts" / ".cv.vantramenu.js.x1Y2z3.vantra-tmp";
    WriteBytes(stalePage, {'x'});
    WriteBytes(staleScript, {'x'});
    ASSERT_EQ(Publish({"--folder", "js|scripts"}).nStatus, 0);
    // Compares with the list taken after the first publish, so the published files must still be
    // there and the two leftovers gone.
    EXPECT_EQ(Contents(m_site), published);
}

TEST_F(PublishSafety, EmitReadsTheProjectsFolderListAsPublishDoes)
{
    // Takes the fixture's project, changes only its folder list and saves it under another name.
    // The command line then gives no folder, so scripts/ in the output can come only from the
    // file.
    CProject project = ReadProjectFile(m_strProject);
    project.m_PublishFolders = {u"js|scripts"};
    const std::string strListed = m_scratch.Path("listed.vproj").string();
    CreateProjectFile(strListed, project);
    const CVantraResult header = RunVantra({"emit", "header", strListed});
    ASSERT_EQ(header.nStatus, 0) << header.strErr;
    EXPECT_EQ(header.strOut, "<script type=\"text/javascript\" src=\"scripts/cv.vantramenu.js\"></script>\r\n");
    // Given entries replace the list, for both commands alike.
    EXPECT_EQ(RunVantra({"emit", "header", strListed, "--folder", "js|lib"}).strOut,
              "<script type=\"text/javascript\" src=\"lib/cv.vantramenu.js\"></script>\r\n");
}

// What publishing reads and writes for a link stays below the folder, whatever the link encodes.
TEST(PublishSafetyLinks, ALinkNamesAFileBelowTheFolderOrNothing)
{
    // The query and the fragment are dropped, each escape is decoded once, and the path is judged
    // after that. So a%2f..%2f..%2fsecret is refused, as it decodes to a path that climbs above
    // the folder, while a%252fb is the plain name a%2fb.
    const struct {
        const char16_t* pszLink;
        const char* pszPath;  // nullptr: no file of the folder
    } aCases[] = {
        {u"./sub/page.html#top", "sub/page.html"},
        {u"sub/./a%20b.html?x=1", "sub/a b.html"},
        {u"a%252fb", "a%2fb"},
        {u"%2fetc%2fpasswd", nullptr},
        {u"%2f", nullptr},
        {u"a%2f..%2f..%2fsecret", nullptr},
        {u"%2e%2e/secret", nullptr},
        {u"../secret", nullptr},
        {u"a%00b", nullptr},
        {u"/etc/passwd", nullptr},
        {u"file:///etc/passwd", nullptr},
        {u"#top", nullptr},
    };
    for (const auto& test : aCases) {
        SCOPED_TRACE(Utf16ToUtf8(test.pszLink));
        const std::optional<std::filesystem::path> path = LinkedPath(test.pszLink);
        if (!test.pszPath) {
            // The path is read for the message only when the check has failed, which is when there
            // is one, so an empty result is not dereferenced.
            EXPECT_FALSE(path.has_value()) << path->string();
            continue;
        }
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(path->string(), test.pszPath);
    }
}

TEST_F(PublishSafety, OnlyRegularFilesOfTheUsersOwnAreCopied)
{
    const fs::path environ = m_scratch.Path("docs/environ");
    fs::create_directories(environ.parent_path());
    // The link itself lies in the user's folder, so a check of its own path would let it through.
    // What counts is where it leads.
    fs::create_symlink("/proc/self/environ", environ);
    const fs::path fifo = m_scratch.Path("docs/pipe.txt");
    // Opening a pipe for reading normally waits for a writer, and there is none here. A publish
    // that opened it first and looked at its kind afterwards could hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Files below /proc and /sys report themselves as regular, so the file type alone does not
    // keep them out. The others are a device, a symbolic link into /proc, a pipe and a folder.
    const std::vector<std::string> sources = {
        "/proc/self/environ",
        "/proc/self/status",
        "/sys/kernel/mm/transparent_hugepage/enabled",
        "/dev/null",
        environ.string(),
        fifo.string(),
        m_scratch.Path("docs").string(),
    };
    for (size_t n = 0; n < sources.size(); ++n)
        SetLink(static_cast<int>(n), "file://" + sources[n]);
    const CVantraResult result = Publish();
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    // One line for each source and none besides: a refused source is warned of like a missing one
    // and does not fail the publish.
    EXPECT_EQ(LineCount(result.strErr), sources.size()) << result.strErr;
    for (size_t n = 0; n < sources.size(); ++n)
        EXPECT_NE(result.strErr.find("item " + std::to_string(n) + " links to the local file \"file://" + sources[n] +
                                     "\", which is not published"),
                  std::string::npos)
            << result.strErr;
    EXPECT_EQ(Contents(m_site), (std::vector<fs::path>{m_site / "cv.vantramenu.js", m_site / "index.html",
                                                       m_site / "jquery-1.11.1.min.js"}));
}

TEST_F(PublishSafety, ACopyKeepsThePermissionBitsOfItsSource)
{
    const std::pair<const char*, fs::perms> aCases[] = {
        {"private.txt", fs::perms::owner_read | fs::perms::owner_write},
        {"group.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
        {"tool.sh", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec},
    };
    // A copy already in the site, readable by all, does not keep its wider bits either.
    fs::create_directories(m_site);
    // The old copy has other content and the widest bits, so the test notices both a copy that was
    // skipped and one written into the old file with its bits kept.
    WriteBytes(m_site / "private.txt", {'o'});
    fs::permissions(m_site / "private.txt", fs::perms::all);
    for (size_t n = 0; n < std::size(aCases); ++n) {
        const fs::path source = Document(aCases[n].first);
        // The bits are set after the file is written, because those of a new file depend on the
        // umask of the test run.
        fs::permissions(source, aCases[n].second);
        SetLink(static_cast<int>(n), "file://" + source.string());
    }
    ASSERT_EQ(Publish().nStatus, 0);
    for (const auto& [pszName, perms] : aCases) {
        EXPECT_EQ(fs::status(m_site / pszName).permissions(), perms) << pszName;
        EXPECT_EQ(ReadBytes(m_site / pszName), std::vector<uint8_t>{'d'}) << pszName;
    }
}

TEST_F(PublishSafety, ASymbolicLinkInTheSiteLeadsNothingOutOfIt)
{
    const fs::path outside = m_scratch.Path("outside");
    fs::create_directories(outside);
    fs::create_directories(m_site / "real");
    fs::create_directory_symlink(outside, m_site / "files");
    // The target is relative and so is taken from the folder that holds the link: inner leads to
    // real inside the site, while files leads to a folder beside it.
    fs::create_directory_symlink("real", m_site / "inner");
    SetLink(2, "file://" + Document("plan.pdf").string());

    const CVantraResult refused = Publish({"--folder", "pdf|files"});
    EXPECT_EQ(refused.nStatus, 1);
    EXPECT_EQ(refused.strErr, "vantra: " + (m_site / "files").string() + ": leads out of the publish folder " +
                                  m_site.string() + " through a symbolic link (to " + outside.string() +
                                  "); publishing writes nothing there\n");
    EXPECT_TRUE(fs::is_empty(outside));
    // The page itself is missing too, so the folder was checked before anything was written and
    // not when its turn came.
    EXPECT_FALSE(fs::exists(m_site / "index.html"));
    // The script's folder alike, also one deeper down.
    EXPECT_EQ(Publish({"--folder", "js|files/js"}).nStatus, 1);
    EXPECT_TRUE(fs::is_empty(outside));

    // A link that stays inside the site is followed.
    const CVantraResult inside = Publish({"--folder", "pdf|inner"});
    ASSERT_EQ(inside.nStatus, 0) << inside.strErr;
    EXPECT_TRUE(fs::is_regular_file(m_site / "real" / "plan.pdf"));
}

TEST_F(PublishSafety, TwoPublishesIntoOneFolderTakeTurns)
{
    // The folder is made first, because the lock is taken on it before the publish has had a
    // chance to make it.
    fs::create_directories(m_site);
    // Declared outside the block on purpose. The destructor of a future from std::async waits for
    // its task, and inside the block it would run before the lock is released, so the publish and
    // the test would wait for each other without end.
    std::future<CVantraResult> waiting;
    {
        const CHeldLock held(m_site);
        waiting = std::async(std::launch::async, [this] { return Publish(); });
        // Returns once the publish is waiting for the lock, which makes the next check meaningful:
        // the page is missing because the publish was held back, not because it had not started
        // yet.
        held.AwaitWaiter();
        EXPECT_FALSE(fs::exists(m_site / "index.html"));
    }
    // Must come after the block, for the publish can finish only when the lock has been released
    // there.
    const CVantraResult result = waiting.get();
    EXPECT_EQ(result.nStatus, 0);
    EXPECT_EQ(result.strErr, "vantra: waiting for another vantra to finish with " + m_site.string() + "\n");
    EXPECT_TRUE(fs::is_regular_file(m_site / "index.html"));
}

TEST_F(PublishSafety, AMenuDeeperThanBrowsersShowIsWarnedOf)
{
    // 250 is the deepest menu that passes without a warning, and 260 lies beyond it.
    for (const int nLevels : {250, 260}) {
        std::string strJson = "{\"items\": [";
        for (int n = 0; n < nLevels; ++n)
            strJson += "{\"caption\": \"level " + std::to_string(n + 1) + "\", \"children\": [";
        // Closes the innermost, empty list of children. Each "}]" that follows closes one item and
        // the list it is in, the last of these being the items list. For one level the text is
        // {"items": [{"caption": "level 1", "children": []}]}.
        strJson += "]";
        for (int n = 0; n < nLevels; ++n)
            strJson += "}]";
        strJson += "}";
        const std::string strFile = m_scratch.Path("deep.json").string();
        WriteBytes(strFile, std::vector<uint8_t>(strJson.begin(), strJson.end()));
        ASSERT_EQ(RunVantra({"import", m_strProject, strFile}).nStatus, 0);
        const CVantraResult result = Publish();
        ASSERT_EQ(result.nStatus, 0) << result.strErr;
        // Items are numbered from 0 and captions from 1, so the deepest entry of 260 is item 259
        // with the caption "level 260". That number also shows that the second import replaced the
        // first menu and did not add to it.
        EXPECT_EQ(result.strErr, nLevels == 250 ? ""
                                                : "vantra: warning: the menu nests 260 levels deep, more than the 250 "
                                                  "that browsers are sure to show; its deepest entries, such as item "
                                                  "259 \"level 260\", may be missing from the page\n");
    }
}
