// vantra publish --into and unpublish on a generated site of three folder levels: outside the
// marked pieces no byte of a page changes, a second run touches no file, unpublish gives every page
// back, and the pages vantra must not write are named and left as they were.
#include "tests/host/VantraRunner.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Builds small sites in a scratch folder, runs publish --into and unpublish on them, and compares
// the folder before and after. The fixture makes the project first; a test then lays out its pages
// with Write or MakeSite and publishes with Into. SiteState records bytes, times, inodes and
// modes, so two equal states mean that no regular file was rewritten, even with the same contents.
// WithoutPieces cuts out what stands between the markers below, which leaves the page's own bytes
// for comparison. The markers carry the identifier of the fixture's menu, VantraMenu1.
constexpr const char* kBegin = "<!-- vantra-menu:VantraMenu1 begin -->";
constexpr const char* kEnd = "<!-- vantra-menu:VantraMenu1 end -->";

// A page with the menu's place marked, in the given line ends and charset declaration.
std::string MarkedPage(const std::string& strTitle, const std::string& strEol, const std::string& strCharset)
{
    // An empty charset drops the whole line, so the page declares nothing.
    const std::string strMeta = strCharset.empty() ? "" : "<meta charset=\"" + strCharset + "\">" + strEol;
    return "<!DOCTYPE html>" + strEol + "<html>" + strEol + "<head>" + strEol + strMeta + "<title>" + strTitle +
           "</title>" + strEol + "</head>" + strEol + "<body>" + strEol +
           "  <nav class=\"site\" data-vantra-menu></nav>" + strEol + "  <p>" + strTitle + "</p>" + strEol + "</body>" +
           strEol + "</html>" + strEol;
}

// The page with every marked piece cut out, and the line end of a piece that stood on lines of its own.
// A piece runs from an end marker back to the nearest begin marker (marker texts in a style rule are
// no markers, and stand before it).
std::string WithoutPieces(std::string strPage)
{
    // The search starts over after each cut, because erasing moves the rest of the page forward.
    for (size_t nEnd = strPage.find(kEnd); nEnd != std::string::npos; nEnd = strPage.find(kEnd)) {
        const size_t nAt = strPage.rfind(kBegin, nEnd);
        // An end marker without a begin stays in the page, and searching on would find it again
        // for ever.
        if (nAt == std::string::npos)
            break;
        // From here nEnd is the place behind the end marker, so the cut takes both markers along.
        nEnd += std::string(kEnd).size();
        // A piece at the start of a line brought the line end behind it as well: "<head>\n",
        // piece, "\n</head>" becomes "<head>\n</head>". CRLF counts as two characters. A piece
        // that follows a tag on the same line takes nothing more.
        if (nAt == 0 || strPage[nAt - 1] == '\n')
            nEnd += strPage.compare(nEnd, 2, "\r\n") == 0 ? 2 : strPage.compare(nEnd, 1, "\n") == 0 ? 1 : 0;
        strPage.erase(nAt, nEnd - nAt);
    }
    return strPage;
}

// The inode gives away a file that was replaced by a renamed copy, even if bytes, time and mode
// agree.
struct CFileState {
    std::string strBytes;
    timespec mtime{};
    ino_t nInode = 0;
    mode_t nMode = 0;
    // Comparing two maps of states needs this operator. The times are compared by their parts
    // because timespec has no comparison of its own.
    bool operator==(const CFileState& other) const
    {
        return strBytes == other.strBytes && mtime.tv_sec == other.mtime.tv_sec &&
               mtime.tv_nsec == other.mtime.tv_nsec && nInode == other.nInode && nMode == other.nMode;
    }
};

std::map<fs::path, CFileState> SiteState(const fs::path& site)
{
    std::map<fs::path, CFileState> state;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(site)) {
        struct stat info {};
        // lstat looks at the entry itself, so symbolic links and pipes are passed over. Reading a
        // pipe without a writer would block the test.
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // Paths are kept relative to the site, which is also how the messages of vantra name the
        // pages. Of the mode the permission bits are kept.
        state[entry.path().lexically_relative(site)] = {ReadText(entry.path()), info.st_mtim, info.st_ino,
                                                        info.st_mode & 0777};
    }
    return state;
}

class SiteInto : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first links name files of the site at different depths, one with a fragment and one
        // with a leading "./". From Web on they name nothing a page's depth could change: a
        // scheme, a bare fragment or a path from the root.
        MakeProject(R"({"items": [
            {"caption": "Home", "link": "index.html"},
            {"caption": "Blog", "children": [
              {"caption": "First", "link": "blog/first.html"},
              {"caption": "Year", "children": [{"caption": "Post", "link": "blog/2026/post-7.html#comments"}]}
            ]},
            {"caption": "About", "link": "./about.html"},
            {"caption": "Web", "link": "https://example.com/x.html"},
            {"caption": "Mail", "link": "mailto:team@example.com"},
            {"caption": "Top", "link": "#top"},
            {"caption": "Root", "link": "/root.html"},
            {"caption": "Next", "link": "smartlink://next"}
          ]})");
    }

    void MakeProject(const std::string& strMenu)
    {
        // The new command refuses a path that exists, so a test that brings its own menu must lose
        // the project from SetUp first. Removing a missing file is no error, which lets the first
        // call pass.
        fs::remove(m_strProject);
        ASSERT_EQ(RunVantra({"new", m_strProject, "--from", "-"}, strMenu).nStatus, 0);
    }

    void Write(const std::string& strRelative, const std::string& strBytes)
    {
        const fs::path path = m_site / strRelative;
        // The folders are made on the way, the site itself included, so a test needs no
        // preparation before its first page. Bytes go out as given, also those that are not UTF-8.
        fs::create_directories(path.parent_path());
        WriteBytes(path, std::vector<uint8_t>(strBytes.begin(), strBytes.end()));
    }

    // Forty-four pages over three folder levels, in UTF-8 and Windows-1252, CRLF and LF, and the odd
    // pages of a real site.
    void MakeSite()
    {
        const char* aFolders[] = {"", "blog/", "blog/2026/"};
        for (int n = 0; n < 40; ++n) {
            // The remainders by 3, 2 and 4 choose folder, line end and encoding, and repeat after
            // twelve pages. Page 0 lies in the root with CRLF in UTF-8, page 1 in blog with LF in
            // UTF-8, page 2 in blog/2026 with CRLF in Windows-1252, and page 3 in the root with LF
            // in Windows-1252. Forty pages thus cover all twelve mixtures.
            const std::string strFolder = aFolders[n % 3];
            const bool bCrLf = n % 2 == 0;
            if (n % 4 < 2)
                Write(strFolder + "page-" + std::to_string(n) + ".html",
                      MarkedPage("Seite \xC3\xBC" + std::to_string(n), bCrLf ? "\r\n" : "\n", "utf-8"));
            else
                Write(strFolder + "page-" + std::to_string(n) + ".html",
                      MarkedPage("Caf\xE9 \x80" + std::to_string(n), bCrLf ? "\r\n" : "\n", "windows-1252"));
        }
        Write("index.html", MarkedPage("Home", "\r\n", ""));
        // This page and the next have no element with data-vantra-menu, so a publish without --at
        // must leave them alone.
        Write("about.html", "<html><head><title>About</title>\n</head><body><div id=\"nav\"></div></body></html>\n");
        Write("blog/first.html", "<p>No head, no place.</p>\n");
        // The begin marker inside the style and the "</head>" inside the script are mere text.
        // Taking either for real would report a broken pair or put the head's piece into the
        // script.
        Write("blog/2026/styled.htm",
              "<html>\n<head>\n  <style>p { color: red } /* <!-- vantra-menu:VantraMenu1 begin --> */</style>\n"
              "  <script>var s = \"</head>\";</script>\n  <script src=\"own.js\"></script>\n  </head>\n"
              "<body>\n<header data-vantra-menu>\n</header>\n<script>start();</script>\n  </body>\n</html>\n");
    }

    CVantraResult Into(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {"publish", m_strProject, "--into", m_site.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunVantra(args);
    }

    // The scratch folder is declared first because the two paths below are built from it, and
    // members are initialised in order of declaration.
    CScratchFolder m_scratch;
    std::string m_strProject = m_scratch.Path("menu.vproj").string();
    fs::path m_site = m_scratch.Path("site");
};

}  // namespace

TEST_F(SiteInto, OnlyTheMarkedPiecesChangeASecondRunTouchesNothingAndUnpublishGivesEveryPageBack)
{
    MakeSite();
    const std::map<fs::path, CFileState> before = SiteState(m_site);
    ASSERT_GE(before.size(), 40u);

    const CVantraResult first = Into();
    ASSERT_EQ(first.nStatus, 0) << first.strErr;
    const std::map<fs::path, CFileState> after = SiteState(m_site);
    size_t nWritten = 0;
    for (const auto& [page, state] : before) {
        const std::string& strNew = after.at(page).strBytes;
        // With the pieces cut out, the published page must equal the old one byte for byte, in
        // either encoding.
        EXPECT_EQ(WithoutPieces(strNew), state.strBytes) << page;
        EXPECT_EQ(after.at(page).nMode, state.nMode) << page;
        nWritten += strNew != state.strBytes ? 1 : 0;
        const bool bMarked = state.strBytes.find("data-vantra-menu") != std::string::npos;
        // A page has a piece exactly if its place was marked, and the output must tell the same
        // for each page.
        EXPECT_EQ(strNew.find(kBegin) != std::string::npos, bMarked) << page;
        EXPECT_NE(first.strOut.find(page.string() + (bMarked ? ": written\n" : ": left alone: no element marked")),
                  std::string::npos)
            << page << "\n"
            << first.strOut;
    }
    EXPECT_EQ(nWritten, 42u);
    for (const char* pszSupport : {"vantra/cv.vantramenu.js", "vantra/jquery-1.11.1.min.js"})
        EXPECT_TRUE(after.contains(pszSupport)) << pszSupport;
    // Each line end of a page is the page's own, also inside the pieces.
    const std::string strLf = after.at("blog/page-1.html").strBytes;
    EXPECT_EQ(strLf.find('\r'), std::string::npos);
    const std::string strCrLf = after.at("page-0.html").strBytes;
    // Each line feed must follow a carriage return, so a piece inserted with bare line feeds is
    // found. The page starts with its doctype, so there is a character before the first one.
    for (size_t n = strCrLf.find('\n'); n != std::string::npos; n = strCrLf.find('\n', n + 1))
        ASSERT_EQ(strCrLf[n - 1], '\r') << n;
    // The style and scripts of a page, and a marker's text inside its style, stay as they were.
    const std::string strStyled = after.at("blog/2026/styled.htm").strBytes;
    // The head's piece comes behind the page's own scripts and starts with a style, at the line
    // start before the indented closing tag.
    EXPECT_NE(strStyled.find("</script>\n  <script src=\"own.js\"></script>\n" + std::string(kBegin) + "\n<style"),
              std::string::npos)
        << strStyled;
    EXPECT_NE(strStyled.find("<header data-vantra-menu>" + std::string(kBegin) + "\n<div id=\"VantraMenu1\""),
              std::string::npos);
    // The last piece comes behind the page's own script and opens with a script.
    EXPECT_NE(strStyled.find("<script>start();</script>\n" + std::string(kBegin) + "\n<script"), std::string::npos);

    const CVantraResult second = Into();
    ASSERT_EQ(second.nStatus, 0) << second.strErr;
    // Times and inodes are compared too, so writing the same bytes again would fail here.
    EXPECT_EQ(SiteState(m_site), after);
    EXPECT_EQ(second.strOut.find("written"), std::string::npos) << second.strOut;

    const CVantraResult removed = RunVantra({"unpublish", m_site.string()});
    ASSERT_EQ(removed.nStatus, 0) << removed.strErr;
    const std::map<fs::path, CFileState> restored = SiteState(m_site);
    // Equal sizes mean that the support files are gone; the loop then covers the pages one by one.
    ASSERT_EQ(restored.size(), before.size());
    for (const auto& [page, state] : before) {
        EXPECT_EQ(restored.at(page).strBytes, state.strBytes) << page;
        EXPECT_EQ(restored.at(page).nMode, state.nMode) << page;
    }
    // SiteState lists files, not folders, so an empty support folder left behind would show here
    // alone.
    EXPECT_FALSE(fs::exists(m_site / "vantra"));
}

TEST_F(SiteInto, EachPageLinksFromWhereItLies)
{
    Write("index.html", MarkedPage("Home", "\n", "utf-8"));
    Write("blog/first.html", MarkedPage("First", "\n", "utf-8"));
    Write("blog/2026/post-7.html", MarkedPage("Post", "\n", "utf-8"));
    ASSERT_EQ(Into().nStatus, 0);
    // The three pages lie 0, 1 and 2 folders deep. The link "./about.html" stays as written in the
    // root and becomes "../about.html" and "../../about.html" further down. The support files are
    // reached by the same steps.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"index.html",
         {"index.html", "blog/first.html", "blog/2026/post-7.html#comments", "./about.html",
          "vantra/cv.vantramenu.js"}},
        {"blog/first.html",
         {"../index.html", "../blog/first.html", "../blog/2026/post-7.html#comments", "../about.html",
          "../vantra/cv.vantramenu.js"}},
        {"blog/2026/post-7.html",
         {"../../index.html", "../../blog/first.html", "../../blog/2026/post-7.html#comments", "../../about.html",
          "../../vantra/jquery-1.11.1.min.js"}},
    };
    for (const auto& [strPage, links] : cases) {
        const std::string strText = ReadText(m_site / strPage);
        // The search includes the equals sign and both quotes, so it fits href and src alike, and
        // a link with too many or too few steps cannot match as part of another.
        for (const std::string& strLink : links)
            EXPECT_NE(strText.find("=\"" + strLink + "\""), std::string::npos) << strPage << ": " << strLink;
        // Links that name no file of the site stay as they are on every page.
        for (const char* pszKept :
             {"https://example.com/x.html", "mailto:team@example.com", "#top", "/root.html", "smartlink://next"})
            EXPECT_NE(strText.find(std::string("href=\"") + pszKept + "\""), std::string::npos)
                << strPage << ": " << pszKept;
    }
}

TEST_F(SiteInto, TextTheMenuBringsIsWrittenInThePagesEncoding)
{
    // Each value ends up in another kind of text: the link in an attribute, the font name in a
    // style rule and the back text in a script, and each has its own way of escaping.
    MakeProject(R"({"items": [{"caption": "x", "link": "caf\u00e9.html"}],
                    "style": {"fontName": "Caf\u00e9", "backText": "zur\u00fcck \u4e2d"}})");
    Write("utf8.html", MarkedPage("u", "\n", "UTF-8"));
    Write("latin.html", MarkedPage("l", "\n", "iso-8859-1"));
    Write("plain.html", MarkedPage("p", "\n", ""));
    ASSERT_EQ(Into().nStatus, 0);
    struct CCase {
        const char* pszPage;
        std::string strLink, strFont, strBack;
    };
    // The Latin page takes U+00FC as the byte FC but needs an escape for U+4E2D, which the
    // encoding lacks. Some literals are split before "ck" because a hex escape in C++ takes in all
    // hex digits that follow, and c is one.
    const CCase cases[] = {
        {"utf8.html", "href=\"caf\xC3\xA9.html\"", "font-family: Caf\xC3\xA9;",
         "backText: 'zur\xC3\xBC"
         "ck \xE4\xB8\xAD'"},
        {"latin.html", "href=\"caf\xE9.html\"", "font-family: Caf\xE9;",
         "backText: 'zur\xFC"
         "ck \\u4E2D'"},
        // A page that declares nothing gets plain ASCII, which reads the same whatever a browser guesses.
        {"plain.html", "href=\"caf&#233;.html\"", "font-family: Caf\\E9 ;", "backText: 'zur\\u00FCck \\u4E2D'"},
    };
    for (const CCase& test : cases) {
        const std::string strText = ReadText(m_site / test.pszPage);
        for (const std::string& strExpected : {test.strLink, test.strFont, test.strBack})
            EXPECT_NE(strText.find(strExpected), std::string::npos) << test.pszPage << ": " << strExpected;
    }
}

TEST_F(SiteInto, PagesItMustNotWriteAreNamedAndTheOthersAreWritten)
{
    const std::string strGood = MarkedPage("Good", "\n", "utf-8");
    Write("good.html", strGood);
    // The begin marker has no end, so it cannot be told how far an earlier piece reaches, and a
    // cut could take page text along.
    Write("broken.html",
          "<html><head></head><body><nav data-vantra-menu>" + std::string(kBegin) + "<p>x</p></nav>\n</body></html>");
    Write("orphan-end.html",
          "<html><head></head><body><nav data-vantra-menu></nav>" + std::string(kEnd) + "</body></html>");
    Write("readonly.html", strGood);
    // The mode has no write bit for anyone. Replacing the file by a rename would need rights on
    // the folder alone, so the page's own mode has to be looked at.
    fs::permissions(m_site / "readonly.html", fs::perms::owner_read | fs::perms::group_read);
    // The lone E9 stands behind 54 bytes: 20 of the meta element, 6 of the body tag, 22 of the nav
    // tag and 6 of its end. The message counts from 0 and so names byte 54.
    Write("bad-utf8.html", "<meta charset=utf-8><body><nav data-vantra-menu></nav>\xE9</body>");
    Write("shift-jis.html", "<meta charset=\"shift_jis\"><body><nav data-vantra-menu></nav></body>");
    Write("no-end-tag.html", "<body><div data-vantra-menu><p>x</p>");
    std::string strDeep;
    // Five thousand open elements are expected to be more than the HTML reader takes, and the page
    // must then be refused rather than half read.
    for (int n = 0; n < 5000; ++n)
        strDeep += "<div>";
    Write("nested.html", "<body><nav data-vantra-menu></nav>" + strDeep + "</body>");
    const fs::path outside = m_scratch.Path("outside.html");
    WriteBytes(outside, std::vector<uint8_t>(strGood.begin(), strGood.end()));
    // The page behind this link lies outside the site and would be a good one otherwise. Writing
    // through the link would change a file that the command was not pointed at.
    fs::create_symlink(outside, m_site / "link-out.html");
    // Opening a pipe for reading waits for a writer, so vantra has to look at the kind of file
    // before it reads, or this run would hang.
    ASSERT_EQ(::mkfifo((m_site / "pipe.html").c_str(), 0644), 0);
    const std::map<fs::path, CFileState> before = SiteState(m_site);

    const CVantraResult result = Into();
    // One refused page is enough for status 1, although the good page is still written.
    EXPECT_EQ(result.nStatus, 1);
    const std::vector<std::pair<std::string, std::string>> refusals = {
        {"broken.html", "the marker at line 1 begins but never ends"},
        {"orphan-end.html", "the marker at line 1 ends without a begin"},
        {"readonly.html", "the page is read-only"},
        {"bad-utf8.html", "declared UTF-8, but byte 54 is not UTF-8"},
        {"shift-jis.html", "declares the character set \"shift_jis\""},
        {"no-end-tag.html", "its place, a <div> element, has no end tag"},
        {"nested.html", "cannot read it as HTML"},
        {"link-out.html", "a symbolic link out of the site"},
        {"pipe.html", "not a regular file"},
    };
    for (const auto& [strPage, strWhy] : refusals) {
        EXPECT_NE(result.strErr.find("vantra: " + strPage + ": left alone: "), std::string::npos) << strPage << "\n"
                                                                                                  << result.strErr;
        EXPECT_NE(result.strErr.find(strWhy), std::string::npos) << strWhy << "\n" << result.strErr;
    }
    // The count takes in the link and the pipe: nine refusals and good.html make ten.
    EXPECT_NE(result.strErr.find("vantra: 9 of 10 pages of " + m_site.string() + " were left alone; see above\n"),
              std::string::npos)
        << result.strErr;
    const std::map<fs::path, CFileState> after = SiteState(m_site);
    for (const auto& [page, state] : before) {
        if (page != "good.html") {
            // The whole state is compared, so a refused page may not even be rewritten with its
            // old bytes. The link and the pipe are not in the map.
            EXPECT_EQ(after.at(page), state) << page;
        }
    }
    EXPECT_NE(after.at("good.html").strBytes.find(kBegin), std::string::npos);
    // The file behind the link is read directly, because SiteState does not follow links.
    EXPECT_EQ(ReadText(outside), strGood);
}

TEST_F(SiteInto, DryRunListsWhatWouldChangeAndWritesNothing)
{
    Write("index.html", MarkedPage("Home", "\n", "utf-8"));
    Write("blog/other.html", "<p>x</p>");
    // The marked place already has contents, which a publish replaces; the dry run has to announce
    // that.
    Write("blog/full.html", "<body><div data-vantra-menu><ul><li>old</li></ul></div></body>");
    const std::map<fs::path, CFileState> before = SiteState(m_site);
    const CVantraResult dry = Into({"--dry-run"});
    ASSERT_EQ(dry.nStatus, 0) << dry.strErr;
    // The support files come first, then the pages sorted by path. The whole output is compared,
    // so an extra line fails as well.
    EXPECT_EQ(dry.strOut,
              "vantra/.vantra-menu-files: would be written\n"
              "vantra/cv.vantramenu.js: would be written\n"
              "vantra/jquery-1.11.1.min.js: would be written\n"
              "blog/full.html: would be written, replacing what its place held\n"
              "blog/other.html: left alone: no element marked data-vantra-menu\n"
              "index.html: would be written\n");
    EXPECT_EQ(SiteState(m_site), before);
}

TEST_F(SiteInto, ThePlaceCanBeNamedAndPagesChosenByGlob)
{
    // This page has all three kinds of place, while the other two have the id alone. The class and
    // tag cases can therefore match one page.
    Write("a.html", "<body><div id=\"nav\"></div><div class=\"menu x\"></div><aside></aside></body>");
    Write("blog/b.html", "<body><div id=\"nav\"></div></body>");
    Write("blog/2026/c.html", "<body><div id=\"nav\"></div></body>");
    const std::vector<std::tuple<std::vector<std::string>, std::string, std::vector<std::string>>> cases = {
        {{"--at", "#nav"}, "<div id=\"nav\">", {"a.html", "blog/b.html", "blog/2026/c.html"}},
        {{"--at", ".menu"}, "<div class=\"menu x\">", {"a.html"}},
        {{"--at", "ASIDE"}, "<aside>", {"a.html"}},
        {{"--at", "#nav", "--page", "blog/**"}, "<div id=\"nav\">", {"blog/b.html", "blog/2026/c.html"}},
        {{"--at", "#nav", "--page", "*.html", "--page", "blog/*/c.html"},
         "<div id=\"nav\">",
         {"a.html", "blog/2026/c.html"}},
    };
    for (const auto& [args, strPlace, written] : cases) {
        const std::map<fs::path, CFileState> before = SiteState(m_site);
        ASSERT_EQ(Into(args).nStatus, 0) << strPlace;
        for (const auto& [page, state] : before) {
            if (page.string().starts_with("vantra/"))
                continue;
            const std::string strNow = ReadText(m_site / page);
            const bool bExpected = std::find(written.begin(), written.end(), page.string()) != written.end();
            // The marker has to follow the opening tag directly, which shows that the menu went
            // into the named place and not into another of the same page.
            EXPECT_EQ(strNow.find(strPlace + kBegin) != std::string::npos, bExpected) << strPlace << " " << page;
        }
        // The pieces are taken out again so that the next case starts from the plain pages.
        ASSERT_EQ(RunVantra({"unpublish", m_site.string()}).nStatus, 0);
    }
    // These are no usable places: a bare sign, combined selectors and the body element. They get
    // status 2, unlike the status 1 for pages that cannot be written.
    for (const char* pszWrong : {"#", "div.nav", "#a b", "body", "nav > a"})
        EXPECT_EQ(Into({"--at", pszWrong}).nStatus, 2) << pszWrong;
}

TEST_F(SiteInto, LinkedLocalFilesAreCopiedIntoTheSupportFolderOnce)
{
    const fs::path doc = m_scratch.Path("docs/price list.pdf");
    fs::create_directories(doc.parent_path());
    WriteBytes(doc, {'%', 'P', 'D', 'F'});
    // The link holds the full path of a file outside the site, with a blank in its name.
    MakeProject(R"({"items": [{"caption": "Prices", "link": "file://)" + doc.string() + R"("}]})");
    Write("index.html", MarkedPage("Home", "\n", "utf-8"));
    Write("blog/2026/deep.html", MarkedPage("Deep", "\n", "utf-8"));
    // The module's file links name the folder with backslashes, as on Windows.
    const CVantraResult result = Into({"--assets", "static/menu", "--folder", "pdf|files"});
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces. On disk the name keeps its blank; the links write it as %20.
    EXPECT_EQ(ReadBytes(m_site / "static/menu/files/price list.pdf"), (std::vector<uint8_t>{'%', 'P', 'D', 'F'}));
    // From two folders down, the link climbs to the root and then follows the folder given with
    // --assets.
    EXPECT_NE(ReadText(m_site / "blog/2026/deep.html").find("href=\"../../static/menu/files/price%20list.pdf\""),
              std::string::npos);
    EXPECT_NE(ReadText(m_site / "index.html").find("src=\"static/menu/cv.vantramenu.js\""), std::string::npos);
}

TEST_F(SiteInto, UnpublishOfOneMenuKeepsTheOtherAndItsSupportFolder)
{
    Write("index.html",
          "<html><head></head><body><nav data-vantra-menu></nav><aside id=\"side\"></aside></body></html>");
    const std::string strOriginal = ReadText(m_site / "index.html");
    ASSERT_EQ(Into().nStatus, 0);
    // Another object identifier: a second menu on the same pages.
    const std::string strSecond = m_scratch.Path("second.vproj").string();
    ASSERT_EQ(RunVantra({"new", strSecond, "--from", "-"}, R"({"id": 2, "items": [{"caption": "x"}]})").nStatus, 0);
    // The second menu gets a place of its own, so the two sets of pieces lie in one page without
    // touching.
    ASSERT_EQ(RunVantra({"publish", strSecond, "--into", m_site.string(), "--at", "#side"}).nStatus, 0);
    const std::string strOne = ReadText(m_site / "index.html");
    ASSERT_NE(strOne.find("<!-- vantra-menu:VantraMenu2 begin -->"), std::string::npos);

    const std::map<fs::path, CFileState> published = SiteState(m_site);
    const CVantraResult dry = RunVantra({"unpublish", m_site.string(), "--dry-run"});
    ASSERT_EQ(dry.nStatus, 0) << dry.strErr;
    // One line stands for the page, although the pieces of two menus would go.
    EXPECT_EQ(dry.strOut, "index.html: would be written\n");
    EXPECT_EQ(SiteState(m_site), published);

    ASSERT_EQ(RunVantra({"unpublish", m_site.string(), "--id", "VantraMenu2"}).nStatus, 0);
    const std::string strFirstOnly = ReadText(m_site / "index.html");
    EXPECT_EQ(strFirstOnly.find("VantraMenu2"), std::string::npos);
    EXPECT_NE(strFirstOnly.find(kBegin), std::string::npos);
    // The first menu still loads its scripts from the support folder, so the folder has to outlast
    // the removal of the second.
    EXPECT_TRUE(fs::exists(m_site / "vantra/cv.vantramenu.js"));
    // Without --id the remaining menu goes, and with it the support folder. The page must then be
    // as it was before either publish.
    ASSERT_EQ(RunVantra({"unpublish", m_site.string()}).nStatus, 0);
    EXPECT_EQ(ReadText(m_site / "index.html"), strOriginal);
    EXPECT_FALSE(fs::exists(m_site / "vantra"));
}

TEST_F(SiteInto, ARunWaitsWhileAnotherHoldsTheSite)
{
    Write("index.html", MarkedPage("Home", "\n", "utf-8"));
    const std::string strBefore = ReadText(m_site / "index.html");
    // The lock is taken on the site's folder itself. flock belongs to the open file, which a child
    // process would share; O_CLOEXEC keeps vantra from inheriting the descriptor and so holding
    // the very lock it waits for after this test closes its own.
    const int fd = ::open(m_site.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const pid_t pid = StartVantra({"publish", m_strProject, "--into", m_site.string()});
    ::usleep(500 * 1000);
    // After half a second the page must be unchanged; a run that ignored the lock would normally
    // have written it by then.
    EXPECT_EQ(ReadText(m_site / "index.html"), strBefore);
    ::close(fd);
    // Closing the descriptor gave the lock up, so the same run now goes through and publishes
    // without being started again.
    EXPECT_EQ(WaitForVantra(pid), 0);
    EXPECT_NE(ReadText(m_site / "index.html").find(kBegin), std::string::npos);
}
