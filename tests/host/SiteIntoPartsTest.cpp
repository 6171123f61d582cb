// The pieces of publish --into that decide on their own: which pages a glob names, the encoding a
// page declares, how written text is escaped, how links read from a page further down, how markers
// pair, and where a splice puts the pieces.
#include "host/siteinto/MenuMarkers.h"
#include "host/siteinto/PageEncoding.h"
#include "host/siteinto/PageLayout.h"
#include "host/siteinto/PageSplice.h"
#include "host/siteinto/SiteFolderPages.h"
#include "host/siteinto/SiteLinks.h"

#include <gtest/gtest.h>

// Calls the parts behind publish --into directly, without a site or a vantra run, and checks each
// against a table of inputs and results. Where a step may refuse a page, its optional return value
// holds the problem and is empty on success; SpliceMenu instead returns the page and reports
// through a string. Steps that build on each other run in their working order: the declared
// encoding before the byte check, finding markers before pairing them, and reading the layout
// before splicing.
TEST(SiteIntoParts, GlobsMatchStepsAsAShellDoes)
{
    const std::vector<std::tuple<const char*, const char*, bool>> cases = {
        {"*.html", "index.html", true},          {"*.html", "blog/index.html", false},
        {"blog/*", "blog/a.html", true},         {"blog/*", "blog/2026/a.html", false},
        {"blog/**", "blog/2026/a.html", true},   {"**/a.html", "a.html", true},
        {"**/a.html", "x/y/a.html", true},       {"**/a.html", "xa.html", false},
        {"page-?.html", "page-1.html", true},    {"page-?.html", "page-10.html", false},
        {"[ab].html", "b.html", true},           {"[!ab].html", "b.html", false},
        {"[a-c]/*.htm", "c/x.htm", true},        {"?", "/", false},
        {"blog/**/*.html", "blog/x.html", true}, {"a[", "a[", true},
    };
    for (const auto& [pszGlob, pszPath, bMatch] : cases)
        EXPECT_EQ(MatchesGlob(pszGlob, pszPath), bMatch) << pszGlob << " " << pszPath;
}

TEST(SiteIntoParts, TheDeclaredEncodingIsTheOneABrowserReads)
{
    // An empty expectation means that the page must be refused. A declaration inside a comment, in
    // a meta element that is not http-equiv, or behind 1100 blanks does not count, as browsers
    // look at the first 1024 bytes. ISO-8859-1 is read as Windows-1252, as browsers do.
    const std::vector<std::tuple<std::string, std::optional<EPageEncoding>>> cases = {
        {"<meta charset=\"utf-8\">", EPageEncoding::Utf8},
        {"<META CHARSET=UTF8>", EPageEncoding::Utf8},
        {"\xEF\xBB\xBF<p>\xC3\xA9</p>", EPageEncoding::Utf8},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">\xE9",
         EPageEncoding::Windows1252},
        {"<meta charset='windows-1252'>\x80", EPageEncoding::Windows1252},
        {"<!-- <meta charset=\"shift_jis\"> --><p>\xE9</p>", EPageEncoding::Undeclared},
        {"<meta name=\"x\" content=\"charset=koi8-r\">", EPageEncoding::Undeclared},
        {std::string(1100, ' ') + "<meta charset=\"koi8-r\">", EPageEncoding::Undeclared},
        {"<meta charset=\"koi8-r\">", std::nullopt},
        {"<meta charset=\"utf-8\">\xE9", std::nullopt},
        {"\xFF\xFE<\0p\0", std::nullopt},
    };
    for (const auto& [strPage, expected] : cases) {
        EPageEncoding eEncoding = EPageEncoding::Undeclared;
        std::optional<std::string> strProblem = ReadPageEncoding(strPage, eEncoding);
        // The bytes can be checked once the encoding is known, so this waits for a readable
        // declaration. The page declared UTF-8 with a lone E9 passes the first step and fails
        // here.
        if (!strProblem)
            strProblem = InvalidBytesProblem(strPage, eEncoding);
        EXPECT_EQ(!strProblem, expected.has_value()) << strPage << ": " << strProblem.value_or("");
        // The comparison above reports a wrong refusal; this guard keeps the dereference from
        // touching an empty optional.
        if (expected && !strProblem) {
            EXPECT_EQ(eEncoding, *expected) << strPage;
        }
    }
}

TEST(SiteIntoParts, ACharacterThePageCannotHoldIsEscapedForWhereItStands)
{
    // The four characters are chosen by reach: the first two exist in Windows-1252, as E9 and 80,
    // the third does not, and the fourth needs two UTF-16 units.
    const std::u16string strText = u"\u00e9\u20ac\u4e2d\U0001F600";
    // U+1F600 shows the forms: markup takes the decimal 128512, a style takes hex digits and a
    // blank that ends the escape, a script takes the surrogate pair D83D DE00. Without a declared
    // encoding even U+00E9 is escaped, as 233.
    const std::vector<std::tuple<EPageEncoding, ETextContext, std::string>> cases = {
        {EPageEncoding::Utf8, ETextContext::Markup, "\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {EPageEncoding::Windows1252, ETextContext::Markup, "\xE9\x80&#20013;&#128512;"},
        {EPageEncoding::Windows1252, ETextContext::Style, "\xE9\x80\\4E2D \\1F600 "},
        {EPageEncoding::Windows1252, ETextContext::Script, "\xE9\x80\\u4E2D\\uD83D\\uDE00"},
        {EPageEncoding::Undeclared, ETextContext::Markup, "&#233;&#8364;&#20013;&#128512;"},
    };
    for (const auto& [eEncoding, eContext, strExpected] : cases) {
        std::string strOut;
        AppendInEncoding(strOut, strText, eEncoding, eContext);
        EXPECT_EQ(strOut, strExpected) << static_cast<int>(eEncoding) << " " << static_cast<int>(eContext);
    }
}

TEST(SiteIntoParts, RelativeLinksLeadUpToTheRootAndOthersStay)
{
    // The number is how many folders the page lies below the root, and each adds one "../". A
    // leading "./" is dropped when steps are added and kept at depth 0. A query alone is relative
    // too, while a scheme, a fragment, a leading slash or an empty link stays.
    const std::vector<std::tuple<std::u16string, size_t, std::u16string>> cases = {
        {u"about.html", 2, u"../../about.html"},
        {u"./about.html#team", 1, u"../about.html#team"},
        {u"./about.html", 0, u"./about.html"},
        {u"?q=1", 1, u"../?q=1"},
        {u"https://example.com/", 2, u"https://example.com/"},
        {u"mailto:a@example.com", 2, u"mailto:a@example.com"},
        {u"#top", 2, u"#top"},
        {u"/root.html", 2, u"/root.html"},
        {u"//cdn.example.com/x.js", 2, u"//cdn.example.com/x.js"},
        {u"smartlink://next", 2, u"smartlink://next"},
        {u"", 2, u""},
    };
    for (const auto& [strLink, nDepth, strExpected] : cases)
        EXPECT_EQ(LinkFromPage(strLink, nDepth), strExpected) << nDepth;
    // An unescaped # would start a fragment and ? a query, cutting the file name short; the slash
    // stays a separator.
    EXPECT_EQ(PathAsLink(u"files/price list #2?.pdf"), u"files/price%20list%20%232%3F.pdf");
}

TEST(SiteIntoParts, MarkersPairInPageOrderOrNameTheFirstWithoutItsPartner)
{
    const std::string a = BeginMarker("A"), b = BeginMarker("B"), ea = EndMarker("A"), eb = EndMarker("B");
    // The number is how many pieces are paired, and an empty text means no error. Nesting is
    // refused, and an end under another name does not close a begin. Markers with other spacing
    // are no markers, so the last page has neither pieces nor an error.
    const std::vector<std::tuple<std::string, size_t, std::string>> cases = {
        {a + "x" + ea + b + "y" + eb + a + ea, 3, ""},
        {a + "x", 0, "begins but never ends"},
        {ea, 0, "ends without a begin"},
        {a + b + eb + ea, 0, "begins, but the next marker is another begin"},
        {a + eb, 0, "ends without a begin"},
        {"<!-- vantra-menu:A  begin --><!-- vantra-menu:A begin-->", 0, ""},
    };
    for (const auto& [strPage, nPieces, strWhy] : cases) {
        std::vector<CMarkedPiece> pieces;
        const std::optional<CMarkerError> error = PairMarkers(FindMarkerTexts(strPage), pieces);
        EXPECT_EQ(error ? error->m_strWhat : "", strWhy) << strPage;
        EXPECT_EQ(pieces.size(), nPieces) << strPage;
    }
}

TEST(SiteIntoParts, PiecesStandOnLinesOfTheirOwnWhereTheClosingTagDoes)
{
    // Each text opens and closes with a line end, so the markers around it stand on lines apart
    // from the content.
    const CPieceTexts texts{"\nH\n", "\nM\n", "\nS\n"};
    // In the first page </head> and </body> stand on lines of their own, so a piece goes in above,
    // before the indentation, and brings one more line end. In the second the tags share a line
    // and nothing is added.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<head>\n  </head>\n<body><nav data-vantra-menu></nav>\n</body>",
         "<head>\n" + BeginMarker("X") + "\nH\n" + EndMarker("X") + "\n  </head>\n<body><nav data-vantra-menu>" +
             BeginMarker("X") + "\nM\n" + EndMarker("X") + "</nav>\n" + BeginMarker("X") + "\nS\n" + EndMarker("X") +
             "\n</body>"},
        // A byte order mark is no text of the body: the head's piece still goes into the head.
        {"\xEF\xBB\xBF<head></head><body><nav data-vantra-menu></nav></body>",
         "\xEF\xBB\xBF<head>" + BeginMarker("X") + "\nH\n" + EndMarker("X") + "</head><body><nav data-vantra-menu>" +
             BeginMarker("X") + "\nM\n" + EndMarker("X") + "</nav>" + BeginMarker("X") + "\nS\n" + EndMarker("X") +
             "</body>"},
        // A stray "</>" before a marker stays the page's own.
        {"<body><nav data-vantra-menu></nav></>",
         BeginMarker("X") + "\nH\n" + EndMarker("X") + "\n<body><nav data-vantra-menu>" + BeginMarker("X") + "\nM\n" +
             EndMarker("X") + "</nav></>" + BeginMarker("X") + "\nS\n" + EndMarker("X")},
        // No </head> and no <body>: the head's piece goes before the place; the body's at the end.
        {"<title>t</title><nav data-vantra-menu> \n </nav>",
         "<title>t</title>" + BeginMarker("X") + "\nH\n" + EndMarker("X") + "<nav data-vantra-menu>" +
             BeginMarker("X") + "\nM\n" + EndMarker("X") + " \n </nav>" + BeginMarker("X") + "\nS\n" + EndMarker("X")},
    };
    for (const auto& [strPage, strExpected] : cases) {
        CPageLayout layout;
        // An empty result means that the layout was read. Markup is parsed from the prepared text,
        // while the splice below works on the page's own bytes.
        ASSERT_FALSE(ReadPageLayout(ParsablePageText(strPage, EPageEncoding::Utf8), CPlaceSelector(), layout));
        std::string strProblem;
        const std::optional<CSplicedPage> spliced =
            SpliceMenu(strPage, EPageEncoding::Utf8, layout, {}, "X", texts, strProblem);
        ASSERT_TRUE(spliced) << strProblem;
        EXPECT_EQ(spliced->m_strPage, strExpected);
        std::vector<CMarkedPiece> pieces;
        ASSERT_FALSE(PairMarkers(FindMarkerTexts(spliced->m_strPage), pieces));
        // Taking the pieces out must give the first page back byte for byte, including the line
        // ends that came with them; unpublish depends on this.
        EXPECT_EQ(RemovePieces(spliced->m_strPage, pieces), strPage);
    }
}
