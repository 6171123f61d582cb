/*
 * Checks the flat list of entries behind the page picker's tree, without opening a window. A
 * structure text is parsed and built into entries, whose parent indexes are then turned back into
 * an indented outline for comparison. The entries point at elements of the document, so each test
 * keeps that document alive while it uses them. Building also changes the document, as it
 * lower-cases the tags it looks at.
 */
#include "editor/logic/SitePickerTree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The entries as the picker's tree shows them: one a line, two blanks a level.
std::u16string Outline(const std::vector<CPickerEntry>& entries)
{
    // Holds the depth of each entry handled so far. A parent stands before its children in the
    // list, so its depth is already known: Products under the root has depth 1, and Shoes under it
    // depth 2 and thus four blanks.
    std::vector<size_t> depths;
    std::u16string strOutline;
    for (const CPickerEntry& entry : entries) {
        const size_t nDepth = entry.nParent == g_nNoParent ? 0 : depths[entry.nParent] + 1;
        depths.push_back(nDepth);
        strOutline += std::u16string(2 * nDepth, u' ') + std::u16string(entry.strText) + u"\n";
    }
    return strOutline;
}

// The caller owns the document because the entries returned refer to its elements.
std::vector<CPickerEntry> EntriesOf(CXmlDocument& document, std::u16string_view strText)
{
    document.Parse(strText);
    return BuildPickerEntries(document);
}

struct COutlineCase {
    const char16_t* szStructure;
    const char16_t* szOutline;
};

TEST(CSelectPageDlgTree, ShowsFoldersAndPagesOnly)
{
    // In the fourth case the attribute written Name is not read as name, yet its page still gets
    // an entry with empty text: a line of four blanks. The last two cases have no elements and
    // give the root alone.
    const COutlineCase cases[] = {
        {u"<site><folder name=\"Products\"><page name=\"Shoes\" url=\"./shoes.html\"/>"
         u"<page name=\"Bags\" url=\"./bags.html\"/></folder>"
         u"<page name=\"Home\" url=\"./home.html\" current_page=\"true\"/></site>",
         u"Web Site\n  Products\n    Shoes\n    Bags\n  Home\n"},
        // A page inside a page is its child entry.
        {u"<site><page name=\"Blog\"><page name=\"Post\"/></page></site>", u"Web Site\n  Blog\n    Post\n"},
        // Another tag hides everything below it, bookmarks included.
        {u"<site><group><page name=\"Hidden\"/></group><page name=\"Shown\"><bookmark name=\"top\"/></page></site>",
         u"Web Site\n  Shown\n"},
        // Tags in any case; attribute names only as written.
        {u"<?xml version=\"1.0\"?><!-- pages --><SITE><Folder name=\"A\"><PAGE name=\"B\"/><page "
         u"Name=\"C\"/></Folder></SITE>",
         u"Web Site\n  A\n    B\n    \n"},
        {u"", u"Web Site\n"},
        {u"just text", u"Web Site\n"},
    };
    for (const COutlineCase& testCase : cases) {
        CXmlDocument document;
        EXPECT_EQ(Outline(EntriesOf(document, testCase.szStructure)), testCase.szOutline);
    }
}

TEST(CSelectPageDlgTree, EntriesCarryTheirElementImageAndLowerCasedTag)
{
    CXmlDocument document;
    const std::vector<CPickerEntry> entries =
        EntriesOf(document, u"<site><FOLDER name=\"Products\"><Page name=\"Shoes\"/></FOLDER><Other/></site>");
    // The root, Products and Shoes; the element of another tag gets no entry.
    ASSERT_EQ(entries.size(), 3u);
    // The root entry stands for no element, so code that uses pElement has to allow for null.
    EXPECT_EQ(entries[0].pElement, nullptr);
    EXPECT_EQ(entries[0].nImage, g_nSiteImage);
    EXPECT_EQ(entries[1].nImage, g_nFolderImage);
    EXPECT_EQ(entries[1].pElement->m_strTag, u"folder");
    EXPECT_TRUE(IsFolderElement(*entries[1].pElement));
    EXPECT_EQ(entries[2].nImage, g_nPageImage);
    EXPECT_EQ(entries[2].pElement->m_strTag, u"page");
    EXPECT_FALSE(IsFolderElement(*entries[2].pElement));
    // The element of another tag is lower-cased too, as every child looked at is.
    EXPECT_EQ(document.m_Root.m_Children.back()->m_strTag, u"other");
}

TEST(CSelectPageDlgTree, FindingAnEntryTakesTheFirstInPreOrderWithoutCase)
{
    CXmlDocument document;
    const std::vector<CPickerEntry> entries =
        EntriesOf(document, u"<site><folder name=\"Shop\"><page name=\"Twin\"/></folder><page name=\"twin\"/></site>");
    // The order is Web Site 0, Shop 1, Twin 2, twin 3. The nested Twin comes first in pre-order,
    // although the other lies nearer the root.
    EXPECT_EQ(FindPickerEntry(entries, u"TWIN"), 2u);
    EXPECT_EQ(FindPickerEntry(entries, u"web site"), 0u);
    // g_nNoParent also serves as the answer for nothing found, and an empty name gives it too.
    EXPECT_EQ(FindPickerEntry(entries, u""), g_nNoParent);
    EXPECT_EQ(FindPickerEntry(entries, u"Missing"), g_nNoParent);
    EXPECT_TRUE(OpensAtLastExpanded(u""));
    EXPECT_TRUE(OpensAtLastExpanded(u"Click 'Select' to choose a page"));
    EXPECT_FALSE(OpensAtLastExpanded(u"Home"));
}

TEST(CSelectPageDlgTree, AStructureAMillionLevelsDeepIsCutWithoutRecursion)
{
    std::u16string strText = u"<site>";
    for (int i = 0; i < 1'000'000; ++i)
        strText += u"<page name=\"p\">";
    CXmlDocument document;
    const std::vector<CPickerEntry> entries = EntriesOf(document, strText);
    // The root plus one entry for each level kept. The deepest entry has index g_nMaxPickerDepth,
    // and its parent is the one just before it.
    ASSERT_EQ(entries.size(), g_nMaxPickerDepth + 1);
    EXPECT_EQ(entries.back().nParent, g_nMaxPickerDepth - 1);
}

}  // namespace
