// The menu's body markup: its layout, captions, anchors and the rewriting of local file links.
#include "tests/output/OutputTestSupport.h"
#include "tests/output/RichMenu.h"

#include "output/Markup.h"
#include "output/PageScript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

namespace {

// The markup of a menu holding just this item.
std::vector<std::u16string> LinesOf(const CMenuItem& item, Output::CFolderList folders = {})
{
    return CrLfLines(Output::GetHtml({item}, folders));
}

// The line of a single leaf item.
std::u16string LeafLine(const CMenuItem& item, Output::CFolderList folders = {})
{
    return LinesOf(item, std::move(folders)).at(2);
}

}  // namespace

TEST(Markup, EmptyMenuIsTheFourFixedLines)
{
    CCorvaneExtension object;
    object.SetMenuItems({});
    EXPECT_EQ(object.GetHtml(u""),
              u"<div id=\"$ID$\" class=\"$ID$\">\r\n<ul class=\"vantra-menu\">\r\n</ul>\r\n</div>\r\n");
}

TEST(Markup, ExampleMenuGivesItsElevenLines)
{
    CCorvaneExtension object;
    object.SetMenuItems(
        {MakeItem(u"Blog", u"", u"", u"",
                  {MakeItem(u"Design", u"page1.html"), MakeItem(u"Web Design", u"page2.html", u"_blank", u"star")})});
    EXPECT_EQ(CrLfLines(object.GetHtml(nullptr)),
              (std::vector<std::u16string>{
                  u"<div id=\"$ID$\" class=\"$ID$\">",
                  u"<ul class=\"vantra-menu\">",
                  u"<li>",
                  u"<a href=\"#\">Blog</a>",
                  u"<ul class=\"vantra-submenu\">",
                  u"   <li><a href=\"page1.html\">Design</a></li>",
                  u"   <li><a href=\"page2.html\" target=\"_blank\"><i class=\"fa fa-star panel-icon\">&nbsp;</i>"
                  u"Web&nbsp;Design</a></li>",
                  u"</ul>",
                  u"</li>",
                  u"</ul>",
                  u"</div>",
              }));
}

TEST(Markup, NestedLevelsAreIndentedThreeBlanksEach)
{
    const CMenuItem item = MakeItem(u"A", u"", u"", u"", {MakeItem(u"B", u"", u"", u"", {MakeItem(u"C")})});
    EXPECT_EQ(LinesOf(item), (std::vector<std::u16string>{
                                 u"<div id=\"$ID$\" class=\"$ID$\">",
                                 u"<ul class=\"vantra-menu\">",
                                 u"<li>",
                                 u"<a href=\"#\">A</a>",
                                 u"<ul class=\"vantra-submenu\">",
                                 u"   <li>",
                                 u"   <a href=\"#\">B</a>",
                                 u"   <ul class=\"vantra-submenu\">",
                                 u"      <li><a href=\"#\">C</a></li>",
                                 u"   </ul>",
                                 u"   </li>",
                                 u"</ul>",
                                 u"</li>",
                                 u"</ul>",
                                 u"</div>",
                             }));
    // Deep levels, long captions and long links keep the same layout, but levels below 32 are
    // indented no further than level 32.
    CMenuItem deep = MakeItem(u"leaf", u"https://example.org/a/very/long/path/that/goes/on/and/on.html");
    for (int n = 0; n < 60; ++n)
        deep = MakeItem(u"level with a caption longer than thirty-two characters", u"", u"", u"", {deep});
    const std::vector<std::u16string> lines = LinesOf(deep);
    EXPECT_EQ(lines.size(), 4u + 5 * 60 + 1);
    EXPECT_EQ(lines[2 + 60 * 3],
              std::u16string(96, u' ') +
                  u"<li><a href=\"https://example.org/a/very/long/path/that/goes/on/and/on.html\">leaf</a></li>");
    EXPECT_EQ(lines[2 + 31 * 3], std::u16string(93, u' ') + u"<li>");
    for (const std::u16string& strLine : lines)
        EXPECT_LE(strLine.find_first_not_of(u' '), 96u) << Utf8(strLine);
    EXPECT_EQ(lines[3],
              u"<a href=\"#\">level&nbsp;with&nbsp;a&nbsp;caption&nbsp;longer&nbsp;than&nbsp;"
              u"thirty-two&nbsp;characters</a>");

    // The public member appends one item at any depth.
    CCorvaneExtension object;
    std::u16string strOut = u"x";
    object.BuildMenu(MakeItem(u"D", u"d.html"), strOut, 2);
    EXPECT_EQ(strOut, u"x      <li><a href=\"d.html\">D</a></li>\r\n");
}

TEST(Markup, CaptionsAreEncoded)
{
    const std::pair<const char16_t*, const char16_t*> aCases[] = {
        {u"\u00DCber", u"&#220;ber"},
        {u"a  b", u"a&nbsp;&nbsp;b"},
        {u"Tom & Jerry <3 >", u"Tom&nbsp;&amp;&nbsp;Jerry&nbsp;&lt;3&nbsp;&gt;"},
        {u"say \"hi\" it's", u"say&nbsp;\"hi\"&nbsp;it's"},
        {u"&nbsp;", u"&amp;nbsp;"},
        {u"\u20AC\U0001F600!", u"&#8364;&#128512;!"},  // a surrogate pair is one code point
        {u"\xD800x", u"&#55296;x"},                    // a lone surrogate keeps its own number
        {u"", u""},
    };
    for (auto [pszCaption, pszWritten] : aCases)
        EXPECT_EQ(LeafLine(MakeItem(pszCaption)), u"<li><a href=\"#\">" + std::u16string(pszWritten) + u"</a></li>")
            << Utf8(pszCaption);
    EXPECT_EQ(Output::EncodeEntities(u"a b&<>\u00E9\"'"), u"a b&amp;&lt;&gt;&#233;\"'");
}

// Captions are measured eight characters at a time: entities and wide characters at either end of a
// chunk, in a last chunk that overlaps the one before, and captions too long for the chunked count.
TEST(Markup, CaptionsAcrossChunkEdges)
{
    const std::pair<const char16_t*, const char16_t*> aCases[] = {
        {u"abcdefg ", u"abcdefg&nbsp;"},
        {u" bcdefgh", u"&nbsp;bcdefgh"},
        {u"abcdefgh&", u"abcdefgh&amp;"},
        {u"abcdefg bc", u"abcdefg&nbsp;bc"},  // the blank lies in the overlap and counts once
        {u"<bcdefghijklmno>", u"&lt;bcdefghijklmno&gt;"},
        {u"abcdefghij\u00E9", u"abcdefghij&#233;"},
        {u"\u00E9bcdefghij", u"&#233;bcdefghij"},
    };
    for (auto [pszCaption, pszWritten] : aCases)
        EXPECT_EQ(LeafLine(MakeItem(pszCaption)), u"<li><a href=\"#\">" + std::u16string(pszWritten) + u"</a></li>")
            << Utf8(pszCaption);

    for (size_t nLength : {size_t(65536), size_t(65537)}) {
        std::u16string strExpected = u"<li><a href=\"#\">";
        for (size_t n = 0; n < nLength; ++n)
            strExpected += u"&nbsp;";
        EXPECT_EQ(LeafLine(MakeItem(std::u16string(nLength, u' ').c_str())), strExpected + u"</a></li>") << nLength;
    }
}

TEST(Markup, AnchorsLinkTargetAndIcon)
{
    const std::pair<CMenuItem, const char16_t*> aCases[] = {
        {MakeItem(u"x", u"", u"_blank"), u"<a href=\"#\">x</a>"},
        {MakeItem(u"x", u"http://", u"_blank"), u"<a href=\"#\">x</a>"},
        {MakeItem(u"x", u"HTTP://", u"_top"), u"<a href=\"#\">x</a>"},
        {MakeItem(u"x", u"Http://"), u"<a href=\"#\">x</a>"},
        {MakeItem(u"x", u"http://example.org/a b?q=1&r=2"), u"<a href=\"http://example.org/a b?q=1&r=2\">x</a>"},
        {MakeItem(u"x", u"https://"), u"<a href=\"https://\">x</a>"},
        {MakeItem(u"x", u"mailto:me@example.org", u"_self"),
         u"<a href=\"mailto:me@example.org\" target=\"_self\">x</a>"},
        {MakeItem(u"x", u"", u"", u"home"), u"<a href=\"#\"><i class=\"fa fa-home panel-icon\">&nbsp;</i>x</a>"},
        {MakeItem(u"", u"a.html"), u"<a href=\"a.html\"></a>"},
    };
    for (const auto& [item, pszAnchor] : aCases)
        EXPECT_EQ(LeafLine(item), u"<li>" + std::u16string(pszAnchor) + u"</li>") << Utf8(item.m_strURL.View());
}

TEST(Markup, LinksTargetsAndIconsCannotLeaveTheirAttributes)
{
    const CMenuItem item =
        MakeItem(u"x", u"a.html\" onclick=\"alert(1)", u"_blank\"><script>x</script>", u"star\" onmouseover=\"y");
    EXPECT_EQ(LeafLine(item),
              u"<li><a href=\"a.html&quot; onclick=&quot;alert(1)\" "
              u"target=\"_blank&quot;><script>x</script>\">"
              u"<i class=\"fa fa-star&quot; onmouseover=&quot;y panel-icon\">&nbsp;</i>x</a></li>");
    // A file link's rewritten form is guarded the same way.
    EXPECT_EQ(LeafLine(MakeItem(u"x", u"file:///d/a\"b.pdf")), u"<li><a href=\"./a&quot;b.pdf\">x</a></li>");
}

TEST(Markup, ControlCharactersOfALinkArePercentEncoded)
{
    // Browsers strip tabs and line ends from an address ("java\tscript:" runs as "javascript:").
    const std::pair<std::u16string, const char16_t*> aCases[] = {
        {u"jav\tascript:x", u"jav%09ascript:x"}, {u"a\r\nb.html", u"a%0D%0Ab.html"},
        {std::u16string(u"a\0b", 3), u"a%00b"},  {u"\x1b]0;t\x07\x7f", u"%1B]0;t%07%7F"},
        {u"file:///d/a\tb.pdf", u"./a%09b.pdf"}, {u"a\"\tb", u"a&quot;%09b"},
    };
    for (const auto& [strLink, pszHref] : aCases) {
        CMenuItem item = MakeItem(u"x");
        item.m_strURL = strLink;
        EXPECT_EQ(LeafLine(item), u"<li><a href=\"" + std::u16string(pszHref) + u"\">x</a></li>") << Utf8(strLink);
    }
}

// Links are checked eight characters at a time: a character that needs encoding is found at every
// position of links around that size.
TEST(Markup, LinkCharactersNeedingEncodingAreFoundAnywhere)
{
    for (size_t nLength = 1; nLength <= 25; ++nLength) {
        for (const auto& [chSpecial, pszWritten] :
             {std::pair{u'"', u"&quot;"}, std::pair{u'\t', u"%09"}, std::pair{u'\x7f', u"%7F"}}) {
            for (size_t nAt = 0; nAt < nLength; ++nAt) {
                CMenuItem item = MakeItem(u"x");
                item.m_strURL = std::u16string(nAt, u'a') + chSpecial + std::u16string(nLength - nAt - 1, u'b');
                const std::u16string strHref =
                    std::u16string(nAt, u'a') + pszWritten + std::u16string(nLength - nAt - 1, u'b');
                EXPECT_EQ(LeafLine(item), u"<li><a href=\"" + strHref + u"\">x</a></li>")
                    << "length " << nLength << ", at " << nAt;
            }
        }
    }
}

TEST(Markup, LocalFileLinksPointWherePublishingCopiesThem)
{
    const Output::CFolderList mapped = {u"pdf|files", u"GZ|Archives", u"txt|docs/text"};
    struct Case {
        const char16_t* pszLink;
        const char16_t* pszMapped;    // with the list above
        const char16_t* pszUnmapped;  // with no list
    };
    const Case aCases[] = {
        {u"file://C:\\Docs\\price list.pdf", u"./files/price list.pdf", u"./price list.pdf"},
        {u"file:///home/me/Price List.PDF", u"./files/Price List.PDF", u"./Price List.PDF"},
        {u"file:///home/me/a.tar.gz", u"./archives/a.tar.gz", u"./a.tar.gz"},
        {u"file:///home/me/notes.txt", u"./docs/text/notes.txt", u"./notes.txt"},
        {u"file:///home/me/photo.jpg", u"./photo.jpg", u"./photo.jpg"},
        {u"file:///home/me/README", u"./README", u"./README"},
        {u"file://C:\\mixed/dir\\x.pdf", u"./files/x.pdf", u"./x.pdf"},  // the later separator counts
        {u"file:///r/C# notes 100%?.pdf", u"./files/C%23 notes 100%25%3F.pdf", u"./C%23 notes 100%25%3F.pdf"},
        {u"file:///r/Tom &amp Jerry.pdf", u"./files/Tom %26amp Jerry.pdf", u"./Tom %26amp Jerry.pdf"},
        {u"file:///r/\u00FCber.pdf", u"./files/\u00FCber.pdf", u"./\u00FCber.pdf"},
        {u"file://a.pdf", u"file://a.pdf", u"file://a.pdf"},  // no folder after the scheme
        {u"file://", u"file://", u"file://"},
        {u"FILE:///home/me/a.pdf", u"FILE:///home/me/a.pdf", u"FILE:///home/me/a.pdf"},  // the scheme with case
        {u"http://example.org/a.pdf", u"http://example.org/a.pdf", u"http://example.org/a.pdf"},
        // Only a link that begins with the scheme is a local file's.
        {u"http://example.com/?u=file:///home/me/.ssh/id_rsa", u"http://example.com/?u=file:///home/me/.ssh/id_rsa",
         u"http://example.com/?u=file:///home/me/.ssh/id_rsa"},
        {u"see file:///home/me/a.pdf", u"see file:///home/me/a.pdf", u"see file:///home/me/a.pdf"},
        // The host replaces "$ID$" in the page; the name the browser asks for must keep it.
        {u"file:///r/report-$ID$.pdf", u"./files/report-%24ID$.pdf", u"./report-%24ID$.pdf"},
        {u"file:///r/$ID$ID$.pdf", u"./files/%24ID%24ID$.pdf", u"./%24ID%24ID$.pdf"},
        {u"file:///r/a$b $ID.pdf", u"./files/a$b $ID.pdf", u"./a$b $ID.pdf"},
    };
    for (const Case& c : aCases) {
        Output::CFolderList folders = mapped;
        Output::CFolderList none;
        EXPECT_EQ(Output::GetRealURL(c.pszLink, folders), c.pszMapped) << Utf8(c.pszLink);
        EXPECT_EQ(Output::GetRealURL(c.pszLink, none), c.pszUnmapped) << Utf8(c.pszLink);
    }
    // The markup writes the same, and the public member answers the same.
    EXPECT_EQ(LeafLine(MakeItem(u"x", u"file://C:\\Docs\\price list.pdf", u"_blank"), mapped),
              u"<li><a href=\"./files/price list.pdf\" target=\"_blank\">x</a></li>");
    CCorvaneExtension object;
    object.m_PublishFolders = mapped;
    EXPECT_EQ(object.GetRealURL(u"file://C:\\Docs\\price list.pdf"), u"./files/price list.pdf");
}

TEST(Markup, SubFolderNamesAreWrittenAsTheFolderIsNamed)
{
    // A browser would read "%2e%2e" as a step out of the publish folder and "#" or "?" as the end of
    // the path, while publishing makes folders of exactly these names.
    const struct {
        const char16_t* pszFolder;
        const char16_t* pszLink;
    } aCases[] = {
        {u"%2e%2e", u"./%252e%252e/x.pdf"}, {u"%2e%2e/%2e%2e", u"./%252e%252e/%252e%252e/x.pdf"},
        {u"a#b", u"./a%23b/x.pdf"},         {u"c?d", u"./c%3Fd/x.pdf"},
        {u"r&d", u"./r%26d/x.pdf"},         {u"files/pdf", u"./files/pdf/x.pdf"},
    };
    for (const auto& c : aCases) {
        Output::CFolderList folders = {u"pdf|" + std::u16string(c.pszFolder), u"js|" + std::u16string(c.pszFolder)};
        EXPECT_EQ(Output::GetRealURL(u"file:///r/x.pdf", folders), c.pszLink) << Utf8(c.pszFolder);
        std::u16string strScript = c.pszLink;
        strScript.replace(0, 2, u"");
        ReplaceAll(strScript, u"x.pdf", u"cv.vantramenu.js");
        EXPECT_EQ(Output::GetHeaderHtml(folders),
                  u"<script type=\"text/javascript\" src=\"" + strScript + u"\"></script>\r\n")
            << Utf8(c.pszFolder);
    }
}

TEST(Markup, IndentIsThreeBlanksALevel)
{
    EXPECT_EQ(Output::Indent(-2), u"");
    EXPECT_EQ(Output::Indent(0), u"");
    EXPECT_EQ(Output::Indent(1), u"   ");
    EXPECT_EQ(Output::Indent(3), u"         ");
    EXPECT_EQ(Output::Indent(32), std::u16string(96, u' '));
    EXPECT_EQ(Output::Indent(1000), std::u16string(96, u' '));
}

// A large menu is written into its measured place without a check per write, a small one near the
// end of its room with checks: the two must agree, item for item, for every kind of item, whether its
// texts were set one by one or loaded together, when the writer reads past a short caption's end.
TEST(Markup, LargeMenuIsWrittenAsItsItemsAreOneByOne)
{
    const std::vector<CMenuItem> kinds = {
        MakeItem(u"Plain caption", u"https://example.org/a/rather/long/path/to/a/page/of/the/site.html"),
        MakeItem(u"a&b <c> \u00FCber \U0001F600 end", u"", u"_blank", u"star"),
        MakeItem(u"Tabbed", u"page\t1.html?q=\"x\"", u"frame \"main\"", u"fa\"icon"),
        MakeItem(u"Nowhere", u"http://"),
        MakeItem(u"File", u"file:///home/me/price list.pdf", u"_self"),
        MakeItem(u"Branch with a caption longer than thirty-two characters", u"b.html", u"", u"",
                 {MakeItem(u"x"), MakeItem(u"", u"c.html"), MakeItem(u"Deeper", u"", u"", u"", {MakeItem(u"leaf")})}),
        MakeItem(u"sixteen letters!"),
        MakeItem(u"a b c d e f <g> & h i j k l m n "),
        MakeItem(u"seventeen-letters and more"),
        MakeItem(u"thirty-two characters, at most.."),
        MakeItem(u" Caf\u00E9", u"https://example.org/thirty-two/\""),
        MakeItem(u"Thirty-three", u"https://example.org/thirty-three/"),
    };
    std::vector<CMenuItem> items;
    for (int nRound = 0; nRound < 40; ++nRound)
        items.insert(items.end(), kinds.begin(), kinds.end());
    std::vector<uint8_t> block;
    CArchive store(block);
    CMenuItem::SerializeList(store, items);
    store.Flush();
    std::vector<CMenuItem> loaded;
    CArchive load{std::span<const uint8_t>(block)};
    CMenuItem::SerializeList(load, loaded);

    for (const std::vector<CMenuItem>* pItems : {&items, &loaded}) {
        Output::CFolderList folders = {u"pdf|files"};
        std::u16string strExpected = u"<div id=\"$ID$\" class=\"$ID$\">\r\n<ul class=\"vantra-menu\">\r\n";
        for (const CMenuItem& item : *pItems) {
            std::u16string strItem;
            Output::BuildMenu(item, strItem, 0, folders);
            strExpected += strItem;
        }
        strExpected += u"</ul>\r\n</div>\r\n";
        EXPECT_EQ(CrLfLines(Output::GetHtml(*pItems, folders)), CrLfLines(strExpected)) << (pItems == &loaded);
    }
}
