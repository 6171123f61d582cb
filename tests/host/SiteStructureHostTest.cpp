// The site structure as a host hands it over: through SetSiteStructure, and checked with vantra site.
#include "host/ExtensionModule.h"
#include "tests/host/VantraRunner.h"

#include <gtest/gtest.h>

namespace {

// The XML declaration, the comment, the upper-case BOOKMARK and the name with an umlaut are there
// for the expected outputs below, so a change here has to be carried over to them.
const char* const g_pszShop =
    R"(<?xml version="1.0"?>
<!-- the shop -->
<site>
  <folder name="Products">
    <page name="Shoes" url="./shoes.html"/>
    <page name="Bags" url="./bags.html">
      <bookmark name="top"/>
      <BOOKMARK name="Team"/>
      <page name="Straps" url="./straps.html"/>
    </page>
  </folder>
  <page name="Home" url="./home.html" current_page="true"/>
  <page name="Über uns" url="./ueber.html"/>
</site>
)";

// Everything a published page takes from the object, and the settings it stores.
std::vector<std::u16string> PageOutputs(CExtensionInterface& object)
{
    // The order is fixed: single texts, resources, fonts, links, then the stored settings. Two
    // results are equal only if each part is the same and in the same order.
    std::vector<std::u16string> outputs = {object.GetHtml(u""), object.GetCSS(), object.GetHeaderHtml(),
                                           object.GetDocumentReadyScript(), object.GetBreakPointCSS(0, 0, -1, 0)};
    CStringArray resources, fonts;
    object.IncludeResource(resources);
    object.IncludeFonts(fonts);
    outputs.insert(outputs.end(), resources.begin(), resources.end());
    outputs.insert(outputs.end(), fonts.begin(), fonts.end());
    for (int32_t n = 0; n < object.GetURLCount(); ++n)
        outputs.push_back(object.GetURL(n));
    std::vector<uint8_t> block;
    {
        // The archive writes into block, so it is flushed and gone before the bytes are read.
        CArchive ar(block);
        object.Serialize(ar);
        ar.Flush();
    }
    // Each byte becomes one 16-bit unit without any decoding, so 0xFF turns into U+00FF and the
    // settings compare exactly alongside the texts.
    outputs.emplace_back(block.begin(), block.end());
    return outputs;
}

}  // namespace

TEST(SiteStructureHost, ThePublishedPageDoesNotDependOnTheSiteStructure)
{
    // Declared before the object so that it is destroyed after it, as the object's code lives in
    // the module.
    CExtensionModule module(VANTRA_MODULE_PATH);
    auto pObject = module.CreateObject();
    const std::vector<std::u16string> before = PageOutputs(*pObject);
    pObject->SetSiteStructure(u"<site><page name=\"index\" url=\"./index.html\" current_page=\"true\"/></site>");
    EXPECT_EQ(PageOutputs(*pObject), before);
    // Broken markup and then a null pointer must both be accepted, and the one comparison after
    // them covers the two calls.
    pObject->SetSiteStructure(u"<<>>\"</x></y><!--");
    pObject->SetSiteStructure(nullptr);
    EXPECT_EQ(PageOutputs(*pObject), before);
}

TEST(SiteStructureHost, VantraSiteShowsTheTreeAndTheCurrentPage)
{
    // With "-" in place of a file name the command reads the text passed as the second argument.
    const CVantraResult shown = RunVantra({"site", "-"}, g_pszShop);
    ASSERT_EQ(shown.nStatus, 0) << shown.strErr;
    // Attributes come out sorted by name, so Home shows current_page first although it is written
    // last. Element names keep their case, and the declaration and the comment are not shown.
    EXPECT_EQ(shown.strOut,
              "site\n"
              "  folder name=\"Products\"\n"
              "    page name=\"Shoes\" url=\"./shoes.html\"\n"
              "    page name=\"Bags\" url=\"./bags.html\"\n"
              "      bookmark name=\"top\"\n"
              "      BOOKMARK name=\"Team\"\n"
              "      page name=\"Straps\" url=\"./straps.html\"\n"
              "  page current_page=\"true\" name=\"Home\" url=\"./home.html\"\n"
              "  page name=\"Über uns\" url=\"./ueber.html\"\n"
              "current: Home\n");

    CScratchFolder scratch;
    const std::string strFile = scratch.Path("site.xml").string();
    // The length stops before the terminating zero, which must not end up in the file.
    WriteBytes(strFile, std::vector<uint8_t>(g_pszShop, g_pszShop + std::char_traits<char>::length(g_pszShop)));
    struct Case {
        std::vector<std::string> args;
        const char* pszOut;
    };
    // Names are matched without regard to case, also beyond ASCII. A failed --find prints "none",
    // whereas --bookmarks prints nothing both for a page without bookmarks and for one that is not
    // there; the status is 0 throughout.
    const Case aCases[] = {
        {{"--find", "BAGS"}, "page name=\"Bags\" url=\"./bags.html\"\n"},
        {{"--find", "ÜBER UNS"}, "page name=\"Über uns\" url=\"./ueber.html\"\n"},
        {{"--find", "Boots"}, "none\n"},
        {{"--bookmarks", "bags"}, "top\nTeam\n"},
        {{"--bookmarks", "Shoes"}, ""},
        {{"--bookmarks", "Boots"}, ""},
    };
    for (const Case& c : aCases) {
        std::vector<std::string> args = {"site", strFile};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CVantraResult result = RunVantra(args);
        EXPECT_EQ(result.nStatus, 0) << c.args[1];
        EXPECT_EQ(result.strOut, c.pszOut) << c.args[1];
    }
}

TEST(SiteStructureHost, VantraSiteReadsAnyText)
{
    struct Case {
        const char* pszText;
        const char* pszOut;
    };
    // In the fourth case the last tag has no ">" and is dropped. In the fifth the ">" within the
    // text makes a nameless element that holds the page, and single quotes do not delimit a value,
    // so name takes "./q.html". In the last, the cut-off sequence E2 82 becomes one U+FFFD.
    const Case aCases[] = {
        {"", "current: \n"},
        {"no tags at all", "current: \n"},
        {"<>", "current: \n"},
        {"<site></site></x><page name=\"p\" current_page=\"TRUE\"", "site\ncurrent: \n"},
        {"<s>a > b<page name='q' url=\"./q.html\">", "s\n  \n    page name=\"./q.html\"\ncurrent: \n"},
        {"\xFF<s>\xC3<page name=\"\xE2\x82\">", "s\n  page name=\"\xEF\xBF\xBD\"\ncurrent: \n"},
    };
    for (const Case& c : aCases) {
        const CVantraResult result = RunVantra({"site", "-"}, c.pszText);
        EXPECT_EQ(result.nStatus, 0) << c.pszText;
        EXPECT_EQ(result.strOut, c.pszOut) << c.pszText;
    }
}

TEST(SiteStructureHost, VantraSiteSearchesAMillionLevels)
{
    std::string strText = "<site>";
    // The pages are never closed, so each one lies inside the one before and the page sought is at
    // the very bottom.
    for (int n = 0; n < 1'000'000; ++n)
        strText += "<page name=\"p\">";
    strText += "<page name=\"deep\" current_page=\"true\"/>";
    const CVantraResult found = RunVantra({"site", "-", "--find", "DEEP"}, strText);
    EXPECT_EQ(found.nStatus, 0) << found.strErr;
    // A found element is printed without indentation, however deep it was.
    EXPECT_EQ(found.strOut, "page current_page=\"true\" name=\"deep\"\n");
}

TEST(SiteStructureHost, VantraSiteRefusesWhatItCannotRead)
{
    CScratchFolder scratch;
    const CVantraResult missing = RunVantra({"site", scratch.Path("none.xml").string()});
    // Status 1 stands for a file that cannot be read, 2 for a wrong command line: no file named,
    // or --find and --bookmarks together. Asking for help needs no file and gives 0.
    EXPECT_EQ(missing.nStatus, 1);
    EXPECT_NE(missing.strErr.find("none.xml: cannot open"), std::string::npos) << missing.strErr;
    EXPECT_EQ(RunVantra({"site"}).nStatus, 2);
    EXPECT_EQ(RunVantra({"site", "-", "--find", "a", "--bookmarks", "b"}).nStatus, 2);
    EXPECT_EQ(RunVantra({"site", "--help"}).nStatus, 0);
}
