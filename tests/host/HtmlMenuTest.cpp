// The HTML import as the block it writes: which entries become items and how, what is left out with a
// warning, and pages that are refused, however broken, deep or large.
#include "host/menudata/HtmlMenu.h"
#include "host/menudata/HtmlNesting.h"
#include "model/BlockBuilder.h"
#include "model/SettingsBlock.h"

#include <gtest/gtest.h>

namespace {

// What one import yields: the items as a reader of the finished block sees them, and the warnings
// given while the page was read.
class CReadList {
public:
    std::vector<CItemRecord> m_Items;
    std::vector<CHtmlMenuWarning> m_Warnings;
};

// Takes a page through the whole path: ReadHtmlMenu writes into the builder, Finish closes the
// block with default settings, and ReadSettingsBlock reads it back. The expectations therefore
// hold for the stored block and not just for what the import meant to write. A refused page leaves
// through CHtmlMenuError.
CReadList ReadList(std::string_view strPage, std::optional<std::string> strID = std::nullopt,
                   const CHtmlMenuLimits& limits = {})
{
    CBlockBuilder writer;
    CReadList result;
    result.m_Warnings = ReadHtmlMenu(strPage, strID, writer, limits);
    result.m_Items = ReadSettingsBlock(writer.Finish(CBlockSettings{})).m_Items;
    return result;
}

// Gives the text of the refusal, or "read" when the page was accepted, so a page that is wrongly
// accepted shows up as a mismatch with the expected message.
std::string Refusal(std::string_view strPage, std::optional<std::string> strID = std::nullopt,
                    const CHtmlMenuLimits& limits = {})
{
    try {
        ReadList(strPage, strID, limits);
    } catch (const CHtmlMenuError& e) {
        return e.what();
    }
    return "read";
}

// Leaves every element open, so the page also relies on the parser closing them at its end. Each
// level adds one item: Nested(3) holds three items at depths 0, 1 and 2, and the innermost list
// stays empty.
std::string Nested(size_t nLevels)
{
    std::string strPage = "<ul>";
    for (size_t i = 0; i < nLevels; ++i)
        strPage += "<li>x<ul>";
    return strPage;
}

// One expected item. The fields after the caption default to empty, so a row names only what its
// entry has, and a link, target or icon that should not be there still fails the comparison.
struct CExpected {
    int nDepth;
    std::u16string strText;
    std::u16string strURL = u"";
    std::u16string strTarget = u"";
    std::u16string strIcon = u"";
};

// Items are compared as a flat list, each parent followed by its sub-items, with the depth alone
// telling the levels apart.
void ExpectItems(const std::vector<CItemRecord>& items, const std::vector<CExpected>& expected)
{
    // Stops before the loop could index past the shorter list. ASSERT_EQ leaves only this
    // function; the calling test goes on.
    ASSERT_EQ(items.size(), expected.size());
    for (size_t n = 0; n < items.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(items[n].m_nDepth, expected[n].nDepth);
        EXPECT_EQ(items[n].m_strText, expected[n].strText);
        EXPECT_EQ(items[n].m_strName, expected[n].strText) << "the editor's copy of the caption";
        EXPECT_EQ(items[n].m_strURL, expected[n].strURL);
        EXPECT_EQ(items[n].m_strTarget, expected[n].strTarget);
        EXPECT_EQ(items[n].m_strIcon, expected[n].strIcon);
        EXPECT_EQ(items[n].m_bExpanded, 1);
    }
}

}  // namespace

TEST(HtmlMenu, NestedEntriesBecomeItems)
{
    // The page mixes what real menus hold: wrappers between the lists, an ordered sub-list, line
    // breaks inside a caption, icons inside and beside links, and end tags missing at the end.
    const CReadList list = ReadList(R"(
        <nav><ul class="menu">
          <li><a href="index.html"><i class="fa fa-fw fa-home"></i>  Home </a></li>
          <li><a href="#">Products &amp;
              Services</a>
            <div class="wrapper"><ul>
              <li><a href="t.html" target="_blank">Tools<br>and&nbsp;Parts</a>
                <ol><li><a href="h.html">Hammers &lt;3&gt;</a></li></ol>
              </li>
              <li>Caf&eacute; <b>&amp;</b> Bar <script>var x = "<li>no</li>";</script><!-- <li>no</li> --></li>
              <li><a href="e.html"></a>Empty link, text beside it <span class="fa fa-star"></span></li>
            </ul></div>
          </li>
          <li><a href="mailto:a@example.org">Contact
        </ul></nav>)");
    // Depth counts lists only, so the wrapper div adds no level and the ol counts like a ul. Runs
    // of blanks and the br become one space, but the no-break space survives. Script and comment
    // text never reaches a caption. The sixth entry takes its link from an empty anchor and its
    // icon from outside that anchor, and fa-fw is passed over in favour of fa-home.
    ExpectItems(list.m_Items, {
                                  {0, u"Home", u"index.html", u"", u"home"},
                                  {0, u"Products & Services", u"#"},
                                  {1, u"Tools and\u00A0Parts", u"t.html", u"_blank"},
                                  {2, u"Hammers <3>", u"h.html"},
                                  {1, u"Caf\u00E9 & Bar"},
                                  {1, u"Empty link, text beside it", u"e.html", u"", u"star"},
                                  {0, u"Contact", u"mailto:a@example.org"},
                              });
    EXPECT_TRUE(list.m_Warnings.empty());
}

TEST(HtmlMenu, LeftOutEntriesAndIconsAreReported)
{
    const CReadList list = ReadList(
        "<ul>\n<li><a href=a.html><i class='fa fa-house'></i>A</a>\n"
        "<li><i class='fa fa-star'></i><ul><li>Under an empty entry</li></ul>\n"
        "<li>   \n<li>B</ul>");
    // A sub-list goes with its empty entry instead of moving up a level. An unknown icon costs the
    // entry only its icon; the caption and link stay.
    ExpectItems(list.m_Items, {{0, u"A", u"a.html"}, {0, u"B"}});
    ASSERT_EQ(list.m_Warnings.size(), 3u);
    EXPECT_EQ(list.m_Warnings[0].m_nLine, 2u);
    EXPECT_EQ(list.m_Warnings[0].m_strWhat,
              "\"fa-house\" of the entry \"A\" is no icon a menu can show; it is left out");
    EXPECT_EQ(list.m_Warnings[1].m_nLine, 3u);
    EXPECT_EQ(list.m_Warnings[1].m_strWhat, "an entry without text is left out, with its sub-list");
    EXPECT_EQ(list.m_Warnings[2].m_strWhat, "an entry without text is left out");
}

TEST(HtmlMenu, LinksThatWouldPublishALocalFileOrRunScriptAreLeftOut)
{
    // As written in the page; a browser decodes references, then drops blanks and controls in front
    // and tabs and line ends inside before it reads the scheme.
    const std::pair<const char*, bool> aCases[] = {
        {"file:///etc/shadow", false},
        {"FILE:///proc/self/environ", false},
        {"  JaVaScRiPt:alert(1)", false},
        {"jav&#x09;ascript:alert(1)", false},
        {"java&#10;scr&#13;ipt:alert(1)", false},
        {"&#1;&#32;javascript:alert(1)", false},
        {"javascript&colon;alert(1)", false},
        {"javascript&amp;colon;alert(1)", false},  // decoded once here and once more by the browser
        {"data:text/html,&lt;script&gt;alert(1)&lt;/script&gt;", false},
        {"VBScript:MsgBox(1)", false},
        {"https://example.org/javascript:alert(1)", true},
        {"javascript.html", true},
        {"./file:x.html", true},
        {"page.html?next=file:///etc/passwd", true},
        {"mailto:a@example.org", true},
    };
    // A refused link leaves its entry in place with an empty URL and one warning. A scheme counts
    // only at the start of the address: ./file:x.html and the file: inside a query are kept, as is
    // javascript.html, which has no colon.
    for (const auto& [pszHref, bKept] : aCases) {
        const CReadList list = ReadList("<ul>\n<li><a href=\"" + std::string(pszHref) + "\">Entry</a></li></ul>");
        ASSERT_EQ(list.m_Items.size(), 1u) << pszHref;
        EXPECT_EQ(list.m_Items[0].m_strText, u"Entry") << pszHref;
        EXPECT_EQ(list.m_Items[0].m_strURL.empty(), !bKept) << pszHref;
        ASSERT_EQ(list.m_Warnings.size(), bKept ? 0u : 1u) << pszHref;
        if (!bKept) {
            EXPECT_EQ(list.m_Warnings[0].m_nLine, 2u);
            EXPECT_NE(list.m_Warnings[0].m_strWhat.find("the link of the entry \"Entry\" is left out"),
                      std::string::npos)
                << list.m_Warnings[0].m_strWhat;
        }
    }
}

TEST(HtmlMenu, TheIdChoosesTheList)
{
    // Three lists, one for each way of choosing: the first of the page when no id is given, one
    // inside the element with the id, and one that carries the id itself.
    const std::string strPage =
        "<ul><li>First</li></ul><section id='nav'><p>x</p><ul><li>Second</li></ul></section>"
        "<ul id='direct'><li>Third</li></ul>";
    ExpectItems(ReadList(strPage).m_Items, {{0, u"First"}});
    ExpectItems(ReadList(strPage, "nav").m_Items, {{0, u"Second"}});
    ExpectItems(ReadList(strPage, "direct").m_Items, {{0, u"Third"}});
    EXPECT_EQ(Refusal(strPage, "none"), "no element has the id \"none\"");
    // The list outside the named element must not step in for the missing one: an id that leads to
    // no list is an error.
    EXPECT_EQ(Refusal("<div id=a><p>no list</p></div><ul><li>x</ul>", "a"),
              "no <ul> list at or inside the element with the id \"a\"");
    EXPECT_EQ(Refusal("<p>no list</p>"), "the page holds no <ul> list");
    // Blanks and a lone image give no caption. When no entry is left, the import is refused
    // instead of writing an empty menu.
    EXPECT_EQ(Refusal("<ul><li> </li><li><img src=x.png></li></ul>"),
              "the list holds no entry with text; nothing is imported");
}

TEST(HtmlMenu, PagesInOtherEncodingsAreRead)
{
    // E9 followed by a blank is not valid UTF-8, so the whole page is read as Windows-1252, where
    // E9 is é and 80 is the euro sign. The fallback is reported once for the page.
    const CReadList latin = ReadList("<ul><li>Caf\xE9 \x80</li></ul>");
    ExpectItems(latin.m_Items, {{0, u"Caf\u00E9 \u20AC"}});
    ASSERT_EQ(latin.m_Warnings.size(), 1u);
    EXPECT_EQ(latin.m_Warnings[0].m_strWhat, "the page is not UTF-8: it is read as Windows-1252");

    const std::u16string strUtf16 = u"\uFEFF<ul><li>\u00DCber</li></ul>";
    std::string strBytes;
    // Writes the low byte first, so U+FEFF becomes FF FE, the mark of little-endian UTF-16, and
    // U+00DC becomes DC 00.
    for (char16_t ch : strUtf16) {
        strBytes.push_back(static_cast<char>(ch & 0xFF));
        strBytes.push_back(static_cast<char>(ch >> 8));
    }
    ExpectItems(ReadList(strBytes).m_Items, {{0, u"\u00DCber"}});
    ExpectItems(ReadList("\xEF\xBB\xBF<ul><li>BOM</li></ul>").m_Items, {{0, u"BOM"}});
}

TEST(HtmlMenu, ListsDeeperThanAMenuAreRefusedWithTheLimit)
{
    // The limit itself is still accepted. The innermost list of the page is empty and does not
    // count as a level.
    const CReadList deepest = ReadList(Nested(g_nMaxMenuDepth));
    EXPECT_EQ(deepest.m_Items.size(), static_cast<size_t>(g_nMaxMenuDepth));
    // With a list and an entry for each level, 1001 levels are about 2000 nested elements, well
    // under the 4096 of the look before the parse. So the menu's own limit answers here, with its
    // own message.
    EXPECT_EQ(Refusal(Nested(g_nMaxMenuDepth + 1)), "the list nests deeper than 1000 levels, the most a menu holds");

    // A million levels is refused by the look before the parse (its message), not by the parser,
    // which would spend hours on it.
    EXPECT_EQ(Refusal(Nested(1'000'000)),
              "the page nests its elements more than 4096 levels deep, too deep to read; "
              "a menu nests at most 1000 levels");
    // Either outcome passes, since an accepted page gives "read"; the point is that the call comes
    // back at all.
    EXPECT_NE(Refusal(std::string(1'000'000, '<') + "div>" + std::string(500'000, 'x')), "");
}

// The look before the parse reads comments, raw text and foreign content as the parser does: what
// the parser reads as markup it reads as markup, and what the parser reads as text it passes over.
TEST(HtmlMenu, TheLookBeforeTheParseReadsPagesAsTheParserDoes)
{
    // 5000 open divs are beyond the 4096 levels allowed. The same string serves both tables below:
    // as markup it must be refused, as text it must pass.
    std::string strDeep;
    for (int i = 0; i < 5000; ++i)
        strDeep += "<div>";
    // Each prefix looks as if it might hide the divs but does not. For example, <!--> is already a
    // complete comment, style directly inside svg is an ordinary element without raw text, and
    // select drops the xmp start tag, so no raw text begins.
    const std::pair<std::string, std::string> aMarkupAfter[] = {
        {"<!-->", ""},
        {"<!--->", ""},
        {"<!-- a --!>", ""},
        {"<!-- a ---->", ""},
        {"<svg><style>", ""},
        {"<svg><g><script>", ""},
        {"<math><title>", ""},
        {"<svg><xmp>", ""},
        {"<svg><![CDATA[ <!-- ]]>", ""},
        {"<svg><p><style></style>", ""},
        {"<math><mi><textarea></textarea>", ""},
        {"<select><xmp></select>", ""},
        {"<select><style></select>", ""},
        {"<select><iframe></select>", ""},
        {"<script><!--</script>", ""},
        {"<script><!--<script></script>--></script>", ""},
        {"<p title= \"x><!--\">", ""},
        {"<p a=b title='-->' c>", ""},
        {"<p = x='>'>", ""},
        {"<style>a</style >", ""},
        {"<title></TITLE\t>", ""},
        {"</ x>", ""},
        {"<?x>", ""},
        {"", std::string(5000, 'x')},
    };
    // CheckHtmlNesting gives nullopt for a page that may be parsed, so any value here means the
    // divs were counted.
    for (const auto& [strPrefix, strAfter] : aMarkupAfter) {
        SCOPED_TRACE(strPrefix);
        EXPECT_NE(CheckHtmlNesting(strPrefix + strDeep + strAfter), std::nullopt) << "the parser nests 5000 levels";
    }
    // End tags the tree builder ignores, or that close less than their element, leave the rest open.
    const char* aRepeatedOpen[] = {"<span><div></span>", "<div><table><td></div>", "<div></body>",
                                   "<div></html>",       "<form><div></form>",     "<li><table><td></li>"};
    // In <span><div></span> the end tag is ignored because a div stands between it and its span.
    // Both stay open, and 5000 repeats nest 10000 levels.
    for (const char* pszRepeated : aRepeatedOpen) {
        SCOPED_TRACE(pszRepeated);
        std::string strPage;
        for (int i = 0; i < 5000; ++i)
            strPage += pszRepeated;
        EXPECT_NE(CheckHtmlNesting(strPage), std::nullopt) << "the parser nests deeper with each";
    }
    // The counterpart: end tags that work, and those HTML leaves implied. A new li, tr, td or p
    // closes the one before it, and the next div closes the last p. The page holds far more than
    // 4096 elements but stays shallow, so depth must be measured, not the number of start tags.
    std::string strClosed;
    for (int i = 0; i < 5000; ++i)
        strClosed += "<div><span><b>x</b></span></div><ul><li>a<li>b</ul><table><tr><td>c<tr><td>d</table><p>e<p>f";
    EXPECT_EQ(CheckHtmlNesting(strClosed), std::nullopt);
    // <div/> opens a div: the slash closes only void and foreign elements.
    std::string strSelfClosed;
    for (int i = 0; i < 5000; ++i)
        strSelfClosed += "<div/>";
    EXPECT_NE(CheckHtmlNesting(strSelfClosed), std::nullopt);
    std::string strFlat;
    // br and img never stay open, g closes itself because it is foreign content, and svg has its
    // end tag, so no round leaves anything open.
    for (int i = 0; i < 5000; ++i)
        strFlat += "<br/><svg><g/></svg><img>";
    EXPECT_EQ(CheckHtmlNesting(strFlat), std::nullopt);

    // Here the divs are text. Inside foreignObject, desc and an annotation-xml with an HTML
    // encoding, HTML rules apply again, so style and title hold text there, unlike directly under
    // svg or math. In the script that opens a comment and a second script, the first end tag
    // closes only the inner one, and the divs are still script text.
    const std::pair<std::string, std::string> aTextAround[] = {
        {"<!-- ", " -->"},
        {"<!--", "--!>"},
        {"<style>", "</style>"},
        {"<textarea>", "</textarea>"},
        {"<title>", "</title>"},
        {"<xmp>", "</xmp>"},
        {"<noembed>", "</noembed>"},
        {"<plaintext>", ""},
        {"<script><!--<script></script>", "--></script>"},
        {"<svg><foreignObject><style>", "</style>"},
        {"<math><annotation-xml encoding='TEXT/HTML'><style>", "</style>"},
        {"<svg><desc><title>", "</title>"},
        {"<svg><![CDATA[", "]]>"},
        {"<p title='", "'>"},
        {"<script>", "</script>"},
        {"<select><script>", "</script>"},
    };
    for (const auto& [strBefore, strAfter] : aTextAround) {
        SCOPED_TRACE(strBefore);
        EXPECT_EQ(CheckHtmlNesting(strBefore + strDeep + strAfter), std::nullopt) << "the parser reads text";
    }
}

TEST(HtmlMenu, ATagWithMoreAttributesThanTheParserCanCompareIsRefused)
{
    // Appends the running number to the given form, so "a" gives a0, a1 and so on, while "a="
    // gives the same name a each time with a new value.
    auto tagWith = [](size_t nAttributes, const char* pszForm) {
        std::string strPage = "<ul><li";
        for (size_t n = 0; n < nAttributes; ++n)
            strPage += " " + std::string(pszForm) + std::to_string(n);
        return strPage + ">x</li></ul>";
    };
    // 4096 attributes in one tag are still read; the limit is the last number accepted.
    EXPECT_EQ(ReadList(tagWith(4096, "a")).m_Items.size(), 1u);
    // Ways to separate attributes: by blanks, by a slash, or by nothing after a closing quote.
    // Repeated names must count too, or the form "a=" would pass as a single attribute.
    const char* aForms[] = {"a", "a=", "a='x'b", "a=\"1\"/", "a/", "a = v"};
    for (const char* pszForm : aForms) {
        SCOPED_TRACE(pszForm);
        EXPECT_EQ(Refusal(tagWith(5000, pszForm)),
                  "a tag of the page holds more than 4096 attributes, too many to read");
    }
    // Many tags of many attributes are refused as the parser's work they add up to.
    std::string strManyTags;
    // Each tag stays under the limit for one tag, but 400 of them add up to 1.6 million
    // attributes, so a second limit over the whole page has to answer.
    for (int n = 0; n < 400; ++n)
        strManyTags += tagWith(4000, "a");
    EXPECT_EQ(Refusal(strManyTags), "the page's tags hold too many attributes to be read in reasonable time");
    // In an end tag the tokenizer reads them too; in a quoted value they are text.
    EXPECT_NE(CheckHtmlNesting("<ul></li" + tagWith(5000, "a").substr(7)), std::nullopt);
    // The text put between the double quotes holds none itself, so its blanks, slashes and > all
    // belong to the one title value.
    EXPECT_EQ(CheckHtmlNesting("<p title=\"" + tagWith(5000, "a") + "\">"), std::nullopt);
}

TEST(HtmlMenu, BrokenAndBinaryPagesNeverCrash)
{
    // A fixed start value makes the same bytes on every run, so a failure can be repeated. The
    // unsigned state wraps at 32 bits by definition, and the top byte is taken because the low
    // bits of such a generator repeat after short cycles.
    std::string strBinary;
    uint32_t nState = 12345;
    for (int i = 0; i < 200'000; ++i) {
        nState = nState * 1103515245u + 12345u;
        strBinary.push_back(static_cast<char>(nState >> 24));
    }
    // The page with the zero byte needs its length given, as a string made from the bare literal
    // would end at that byte.
    const std::string aPages[] = {
        strBinary,
        std::string("<ul><li>a\0b</li></ul>", 20),
        "<ul><li><a href='x",
        "<ul><li><table><tr><td><ul><li>in a table</ul></td></tr></table></li></ul>",
        "<svg><ul><li>foreign</li></ul></svg><ul><li>real</li></ul>",
        "<template><ul><li>hidden</li></ul></template><ul><li>shown</li></ul>",
        std::string(100'000, '<'),
        "<ul>" + std::string(50'000, ' ') + "<li>" + std::string(100'000, 'x') + "</ul>",
    };
    // Reading and refusing are both fine, but a refusal must say something. An exception of
    // another type is not caught here and fails the test.
    for (const std::string& strPage : aPages) {
        try {
            ReadList(strPage);
        } catch (const CHtmlMenuError& e) {
            EXPECT_NE(std::string(e.what()), "");
        }
    }
    // The index follows the order of the pages above: this is the template page, whose hidden list
    // must not be taken for the first one.
    ExpectItems(ReadList(aPages[5]).m_Items, {{0, u"shown"}});
}

TEST(HtmlMenu, ThePagesTreeHasAMemoryBudget)
{
    // 4 << 20 bytes are the 4 MiB named in the message. The page itself comes to about 4.6 MB,
    // before any tree is built from it.
    CHtmlMenuLimits limits;
    limits.m_nMaxParserBytes = 4 << 20;
    std::string strPage = "<ul>";
    for (int i = 0; i < 100'000; ++i)
        strPage += "<li><a href='p" + std::to_string(i) + ".html'>Entry " + std::to_string(i) + "</a></li>";
    EXPECT_EQ(Refusal(strPage, std::nullopt, limits),
              "the page needs more than 4 MiB to read, more than vantra gives it");
    // The same page is read under the default limits, which shows that the budget alone refused it
    // above.
    EXPECT_EQ(ReadList(strPage).m_Items.size(), 100'000u);
}

TEST(HtmlMenu, AHundredMegabytePageIsRead)
{
    // The list is complete before the filler begins, so the paragraphs must add neither items nor
    // text to the single entry.
    std::string strPage = "<!DOCTYPE html><body><ul><li><a href='a.html'>Start</a></li></ul>";
    const std::string strParagraph = "<p class='text'>" + std::string(1000, 'w') + " <b>bold</b> &amp; more</p>\n";
    // A paragraph has a little over 1000 bytes, so about 96000 of them follow. Each is closed,
    // which keeps the page large but shallow and clear of the nesting limit.
    while (strPage.size() < 100'000'000)
        strPage += strParagraph;
    ExpectItems(ReadList(strPage).m_Items, {{0, u"Start", u"a.html"}});
}
