// The site pages as a user changes them one entry at a time, and as they come from a site-structure text.
#include "host/HostError.h"
#include "host/SitePagesEditing.h"
#include "host/SiteStructureImport.h"
#include "platform/WideString.h"

#include <gtest/gtest.h>

namespace {

// One line per entry: indentation by level, "+" for a folder, the name, the bookmarks, "*" current.
std::string Outline(const CSitePages& pages)
{
    // Each entry gives one line with two spaces per level, so Straps at level 2 gets four. The
    // cast to size_t relies on levels being zero or more.
    std::string strOut;
    for (const CSitePage& entry : pages) {
        strOut += std::string(2 * static_cast<size_t>(entry.m_nLevel), ' ') + (entry.m_bFolder ? "+" : "") +
                  Utf16ToUtf8(entry.m_strName);
        for (const std::u16string& strBookmark : entry.m_Bookmarks)
            strOut += " #" + Utf16ToUtf8(strBookmark);
        strOut += entry.m_bCurrent ? " *\n" : "\n";
    }
    return strOut;
}

// The name stays unset here, since AddSiteEntry takes it from the last part of the path.
CSitePage Folder()
{
    CSitePage folder;
    folder.m_bFolder = true;
    return folder;
}

CSitePage Page(bool bCurrent = false)
{
    CSitePage page;
    page.m_bCurrent = bCurrent;
    return page;
}

// Home being edited, Products holding Shoes and Bags, Bags holding a page of its own.
CSitePages Shop()
{
    // A new project's list already holds one entry, marked as current, so Home is made by renaming
    // it in place.
    CSitePages pages = NewProjectSitePages();
    pages[0].m_strName = u"Home";
    AddSiteEntry(pages, u"Products", Folder());
    AddSiteEntry(pages, u"Products/Shoes", Page());
    AddSiteEntry(pages, u"Products/Bags", Page());
    // The parents are typed in another case and still found. Bags is a page, so pages can hold
    // entries just as folders do.
    AddSiteEntry(pages, u"products/BAGS/Straps", Page());
    return pages;
}

CSitePages Imported(std::u16string_view strText, std::vector<std::string>* pLeftOut = nullptr)
{
    CSiteImport imported = SitePagesOfText(strText);
    if (pLeftOut)
        *pLeftOut = imported.m_LeftOut;
    return imported.m_Pages;
}

}  // namespace

TEST(SitePagesEditing, EntriesGoInsideTheirPathAndComeOutWithEverythingInThem)
{
    CSitePages pages = Shop();
    EXPECT_EQ(Outline(pages), "Home *\n+Products\n  Shoes\n  Bags\n    Straps\n");
    // The answer is an index into the flat list, nested entries included: Home 0, Products 1,
    // Shoes 2, Bags 3, Straps 4.
    EXPECT_EQ(FindSiteEntry(pages, u"PRODUCTS/bags/straps"), 4u);
    EXPECT_FALSE(FindSiteEntry(pages, u"Shoes"));  // a path starts at the top level

    // A new entry inside a folder goes after everything already in it, also after nested pages.
    AddSiteEntry(pages, u"Products/Belts", Page());
    EXPECT_EQ(Outline(pages), "Home *\n+Products\n  Shoes\n  Bags\n    Straps\n  Belts\n");

    // Straps follows Bags at a deeper level and goes with it, while Belts, back on the level of
    // Bags, stays.
    RemoveSiteEntry(pages, u"Products/Bags");
    EXPECT_EQ(Outline(pages), "Home *\n+Products\n  Shoes\n  Belts\n");
    RemoveSiteEntry(pages, u"Products");
    EXPECT_EQ(Outline(pages), "Home *\n");
}

TEST(SitePagesEditing, OnePageAtATimeIsTheCurrentOne)
{
    CSitePages pages = Shop();
    MarkCurrentPage(pages, u"Products/Shoes");
    EXPECT_EQ(Outline(pages), "Home\n+Products\n  Shoes *\n  Bags\n    Straps\n");
    // Adding a page that arrives marked takes the mark away from Shoes, so the list never shows
    // two current pages.
    AddSiteEntry(pages, u"News", Page(true));
    EXPECT_EQ(Outline(pages), "Home\n+Products\n  Shoes\n  Bags\n    Straps\nNews *\n");
    // A folder cannot be the page being edited. The refused call must leave a list that still
    // passes CheckSitePages, which answers an empty text when it finds nothing wrong.
    EXPECT_THROW(MarkCurrentPage(pages, u"Products"), CHostError);
    EXPECT_EQ(CheckSitePages(pages), "");
}

TEST(SitePagesEditing, RefusesPathsThatNameNothing)
{
    // In order: a parent that is not there, an empty last name inside a folder, an empty path, and
    // an empty last name inside a page.
    for (const char16_t* pszPath : {u"Missing/Page", u"Products/", u"", u"Products/Shoes/"}) {
        CSitePages pages = Shop();
        EXPECT_THROW(AddSiteEntry(pages, pszPath, Page()), CHostError) << Utf16ToUtf8(pszPath);
        // Comparing with a fresh list shows that a refused call leaves no half-made entry behind.
        EXPECT_EQ(pages, Shop());
    }
    CSitePages pages = Shop();
    EXPECT_THROW(RemoveSiteEntry(pages, u"Products/Hats"), CHostError);
    EXPECT_THROW(MarkCurrentPage(pages, u"Hats"), CHostError);
    EXPECT_EQ(pages, Shop());
}

TEST(SitePagesEditing, ANameBesideOneThatDiffersOnlyInCaseIsRefused)
{
    // The clash is looked for at the top level, inside a folder and inside a page, with the
    // parents' case varied as well.
    for (const char16_t* pszPath : {u"HOME", u"home", u"Products/shoes", u"PRODUCTS/BAGS", u"products/bags/STRAPS"}) {
        CSitePages pages = Shop();
        EXPECT_THROW(AddSiteEntry(pages, pszPath, Page()), CHostError) << Utf16ToUtf8(pszPath);
        EXPECT_EQ(pages, Shop());
    }
    CSitePages pages = NewProjectSitePages();
    // "Été" meets "éTÉ", where each letter differs in case. Folding just a to z would take É and é
    // for different letters and let the second entry in.
    pages[0].m_strName = u"\u00C9t\u00E9";
    EXPECT_THROW(AddSiteEntry(pages, u"\u00E9T\u00C9", Page()), CHostError);
    // The same name in another folder is another entry.
    pages = Shop();
    AddSiteEntry(pages, u"Products/Home", Page());
    EXPECT_EQ(Outline(pages), "Home *\n+Products\n  Shoes\n  Bags\n    Straps\n  Home\n");
}

TEST(SitePagesEditing, RemovingThePageBeingEditedIsAnswered)
{
    CSitePages pages = Shop();
    // Home is the current page and lies outside Bags, so there is nothing to report.
    EXPECT_EQ(RemoveSiteEntry(pages, u"Products/Bags"), std::nullopt);
    MarkCurrentPage(pages, u"Products/Shoes");
    // The folder is what gets removed, but the answer is the name of the current page inside it,
    // without its path. No other page is marked instead, so the caller has to choose one.
    EXPECT_EQ(RemoveSiteEntry(pages, u"products"), std::u16string(u"Shoes"));
    EXPECT_EQ(Outline(pages), "Home\n");
}

TEST(SiteStructureImport, KeepsFoldersPagesAndBookmarksAsTheModuleReadsThem)
{
    std::vector<std::string> leftOut;
    const CSitePages pages = Imported(
        u"<?xml version=\"1.0\"?><site><Folder name=\"Products\"><page name=\"Shoes\" url=\"./shoes.html\">"
        u"<BOOKMARK name=\"top\"/><bookmark name=\"sizes\"/><page name=\"Laces\" url=\"./laces.html\"/></page>"
        u"</Folder><page name=\"Home\" url=\"./home.html\" current_page=\"TRUE\"/></site>",
        &leftOut);
    // Element names and the value "TRUE" are matched in any case. Laces sits inside a page and
    // comes out one level below it, while bookmarks stay with their page instead of becoming
    // entries.
    EXPECT_EQ(Outline(pages), "+Products\n  Shoes #top #sizes\n    Laces\nHome *\n");
    EXPECT_EQ(pages[1].m_strURL, u"./shoes.html");
    EXPECT_TRUE(leftOut.empty());
    EXPECT_EQ(CheckSitePages(pages), "");
    EXPECT_TRUE(Imported(u"").empty());
}

TEST(SiteStructureImport, NamesWhatTheHostCannotKeep)
{
    std::vector<std::string> leftOut;
    const CSitePages pages = Imported(
        u"<site><folder name=\"A\"><bookmark name=\"stray\"/><div><page name=\"Hidden\"/></div>"
        u"<page name=\"x\" current_page=\"true\"/></folder><page name=\"y\" current_page=\"true\"/></site>",
        &leftOut);
    // The first page marked as current keeps the mark, even though it is nested, and y is kept
    // without it.
    EXPECT_EQ(Outline(pages), "+A\n  x *\ny\n");
    // Three messages in document order; Hidden gets none of its own because it goes with the div.
    // Stopping here on a wrong count keeps the indexing below in range.
    ASSERT_EQ(leftOut.size(), 3u);
    EXPECT_EQ(leftOut[0], "\"bookmark\" \"stray\" in \"A\": left out: a bookmark belongs inside a page");
    EXPECT_NE(leftOut[1].find("\"div\" in \"A\": left out with everything in it"), std::string::npos);
    EXPECT_NE(leftOut[2].find("\"page\" \"y\" at the top level: not marked"), std::string::npos);
}

TEST(SiteStructureImport, TellsATextWithoutSiteElementsFromAnEmptySite)
{
    // The answer is true when the outermost element is a site, in any case, or directly holds a
    // folder, page or bookmark. An empty site therefore counts, although it yields no entries.
    const std::pair<const char16_t*, bool> aCases[] = {
        {u"<site/>", true},
        {u"<?xml version=\"1.0\"?><SITE></SITE>", true},
        {u"<html><page name=\"a\"/></html>", true},
        {u"<x><div><folder name=\"f\"/></div></x>", false},  // left out with the div, never read
        {u"<x><Bookmark name=\"b\"/></x>", true},
        {u"", false},
        {u"{\"items\": [{\"caption\": \"Home\"}]}", false},
        {u"just some text", false},
        {u"<page name=\"alone\"/>", false},  // the reader takes what is inside the outermost element
        {u"<html><body><p>hello</p></body></html>", false},
    };
    for (const auto& [pszText, bSite] : aCases)
        EXPECT_EQ(SitePagesOfText(pszText).m_bHasSiteElement, bSite) << Utf16ToUtf8(pszText);
}

TEST(SiteStructureImport, ReadsAnyDepthWithoutRecursion)
{
    // One call per level would need 200000 nested stack frames at this depth.
    constexpr size_t nDepth = 200000;
    std::u16string strText = u"<site>";
    for (size_t n = 0; n < nDepth; ++n)
        strText += u"<folder name=\"f\">";
    // Neither the folders nor the site are closed, so entries still open at the end of the text
    // must be kept too.
    strText += u"<page name=\"deep\"/>";
    const CSitePages pages = Imported(strText);
    // The site element is no entry of its own: the folders take levels 0 to 199999 and the page
    // level 200000.
    ASSERT_EQ(pages.size(), nDepth + 1);
    EXPECT_EQ(pages.back().m_nLevel, static_cast<int32_t>(nDepth));
    EXPECT_EQ(CheckSitePages(pages), "");
}
