// The host's site pages: kept in the project file, checked, and written as the text the module reads.
#include "host/HostError.h"
#include "host/ProjectFile.h"
#include "host/ProjectSite.h"
#include "host/ProjectStore.h"
#include "platform/WideString.h"
#include "site/SitePages.h"
#include "site/SiteStructure.h"
#include "tests/host/VantraRunner.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Leaves the link, the bookmarks and the current mark unset, because CheckSitePages refuses a
// folder that has one of them.
CSitePage Folder(int32_t nLevel, std::u16string strName)
{
    CSitePage folder;
    folder.m_nLevel = nLevel;
    folder.m_bFolder = true;
    folder.m_strName = std::move(strName);
    return folder;
}

// Derives the link from the name, so Shoes gets ./shoes.html. The name is copied into the page and
// not moved, since the link is built from it afterwards.
CSitePage Page(int32_t nLevel, std::u16string strName, std::vector<std::u16string> bookmarks = {},
               bool bCurrent = false)
{
    CSitePage page;
    page.m_nLevel = nLevel;
    page.m_strName = strName;
    page.m_strURL = u"./" + MakeLower(strName) + u".html";
    page.m_Bookmarks = std::move(bookmarks);
    page.m_bCurrent = bCurrent;
    return page;
}

// Products with Shoes and Bags (which has a page of its own inside), then Home, being edited.
CSitePages Shop()
{
    // The list is flat and the levels alone carry the tree: an entry belongs to the nearest one
    // before it that is a level higher. Straps at level 2 is therefore inside Bags, and Home at
    // level 0 closes both Bags and Products.
    return {Folder(0, u"Products"), Page(1, u"Shoes"), Page(1, u"Bags", {u"top", u"Team"}), Page(2, u"Straps"),
            Page(0, u"Home", {}, true)};
}

// The elements below the root, one a line, indented by level, with the attributes the module reads.
std::string Outline(const CXmlElement& element, size_t nLevel = 0)
{
    // An attribute that is empty is left out, so the outline does not tell an empty one from a
    // missing one. The function calls itself once for each level, which suits the small sites here
    // but not the deep one below.
    std::string strOut;
    for (const CXmlElement& child : element.m_Children) {
        strOut += std::string(2 * nLevel, ' ') + Utf16ToUtf8(child.m_strTag);
        for (const char16_t* pszName : {u"name", u"url", u"current_page"})
            if (const std::u16string strValue = child.GetAttribute(pszName); !strValue.empty())
                strOut += " " + Utf16ToUtf8(pszName) + "=" + Utf16ToUtf8(strValue);
        strOut += "\n" + Outline(child, nLevel + 1);
    }
    return strOut;
}

// The site section follows the preamble and the host section.
constexpr size_t g_nSiteSection = 12 + 12 + 20;

// A new project's file with its site section replaced by these bytes, or left out.
std::vector<uint8_t> ProjectWithSiteSection(const std::optional<std::vector<uint8_t>>& site)
{
    // Starts from a file the program itself encodes, so that the sections around the site section
    // are as the reader expects them and a refusal can come only from the bytes put in.
    const CProject project;
    std::vector<uint8_t> bytes = EncodeProjectFile(project);
    // Confirms that the fixed offset, 12 + 12 + 20 = 44, still falls on the site section. If the
    // host section changed its size, the erase below would cut into something else.
    EXPECT_EQ(std::string(bytes.begin() + g_nSiteSection, bytes.begin() + g_nSiteSection + 4), "SITE");
    const size_t nOldEnd = g_nSiteSection + 12 + EncodeSiteSection(project.m_SitePages).size();
    bytes.erase(bytes.begin() + g_nSiteSection, bytes.begin() + static_cast<long>(nOldEnd));
    // No value leaves the section out altogether; an empty vector would still write a header with
    // a length of 0.
    if (site) {
        std::vector<uint8_t> section = {'S', 'I', 'T', 'E'};
        for (size_t i = 0; i < 8; ++i)
            section.push_back(static_cast<uint8_t>(static_cast<uint64_t>(site->size()) >> (8 * i)));
        section.insert(section.end(), site->begin(), site->end());
        bytes.insert(bytes.begin() + g_nSiteSection, section.begin(), section.end());
    }
    return bytes;
}

}  // namespace

TEST(ProjectSite, TheModuleReadsTheHostsPagesAsTheyAre)
{
    CXmlDocument document;
    document.Parse(SiteStructureText(Shop()));
    EXPECT_EQ(document.m_Root.m_strTag, u"site");
    EXPECT_EQ(Outline(document.m_Root),
              "folder name=Products\n"
              "  page name=Shoes url=./shoes.html\n"
              "  page name=Bags url=./bags.html\n"
              "    bookmark name=top\n"
              "    bookmark name=Team\n"
              "    page name=Straps url=./straps.html\n"
              "page name=Home url=./home.html current_page=true\n");
    // Stops the test here when no page is current, because the next line dereferences the result.
    ASSERT_NE(FindCurrentPage(document), nullptr);
    EXPECT_EQ(FindCurrentPage(document)->GetAttribute(u"name"), u"Home");
    // The name is asked for in small letters although the page is called Bags, so the lookup has
    // to ignore case.
    EXPECT_EQ(GetBookmarkNames(*FindPageByName(document, u"bags")), (std::vector<std::u16string>{u"top", u"Team"}));
}

TEST(ProjectSite, ANewProjectHasTheIndexPageBeingEdited)
{
    CScratchFolder scratch;
    const std::string strPath = scratch.Path("new.vproj").string();
    ASSERT_EQ(RunVantra({"new", strPath}).nStatus, 0);
    CXmlDocument document;
    document.Parse(SiteStructureText(ReadProjectFile(strPath).m_SitePages));
    EXPECT_EQ(Outline(document.m_Root), "page name=index url=./index.html current_page=true\n");

    // A site without entries must still give a document with its root element, not an empty text
    // that cannot be parsed.
    CXmlDocument empty;
    empty.Parse(SiteStructureText({}));
    EXPECT_EQ(empty.m_Root.m_strTag, u"site");
    EXPECT_TRUE(empty.m_Root.m_Children.empty());
}

TEST(ProjectSite, DeepSitesAreWrittenWithoutRecursion)
{
    // At this depth, a writer or reader that used a stack frame for each level would be likely to
    // run out of stack. The folders take levels 0 to 199,999 and the page sits at level 200,000.
    constexpr int32_t nDepth = 200'000;
    CSitePages pages;
    for (int32_t n = 0; n < nDepth; ++n)
        pages.push_back(Folder(n, u"f"));
    pages.push_back(Page(nDepth, u"deep", {}, true));
    ASSERT_EQ(CheckSitePages(pages), "");
    CXmlDocument document;
    document.Parse(SiteStructureText(pages));
    const CXmlElement* pDeep = FindCurrentPage(document);
    ASSERT_NE(pDeep, nullptr);
    int32_t nLevel = 0;
    // Climbs from the page to the root in a loop, since Outline would itself recurse 200,000 deep.
    // The page's ancestors below the root are the folders, so the count equals nDepth.
    for (const CXmlElement* p = pDeep->m_pParent; p != &document.m_Root; p = p->m_pParent)
        ++nLevel;
    EXPECT_EQ(nLevel, nDepth);
}

TEST(ProjectSite, PagesThatCannotBeCarriedAreRefused)
{
    struct Case {
        const char* pszWhat;
        CSitePages pages;
        const char* pszMessage;
    };
    // These two entries break a rule that the helpers keep, so they are built as valid ones and
    // changed by hand.
    CSitePage folderWithLink = Folder(0, u"f");
    folderWithLink.m_strURL = u"./f.html";
    CSitePage quoted = Page(0, u"a");
    quoted.m_strURL = u"./a.html?q=\"x\"";
    // An entry may be at most one level deeper than the one before it, and the level before the
    // first counts as -1, so a site can start only at level 0. Going back up by several levels at
    // once is allowed, as Shop does from Straps to Home.
    const Case aCases[] = {
        {"first entry below the top", {Page(1, u"a")}, "site entry 0 (\"a\"): level 1 does not follow level -1"},
        {"a level skipped", {Folder(0, u"f"), Page(2, u"a")}, "site entry 1 (\"a\"): level 2 does not follow level 0"},
        {"a negative level", {Page(-1, u"a")}, "level -1 does not follow"},
        {"a folder with a link", {folderWithLink}, "a folder has no link, bookmarks or current mark"},
        {"two current pages",
         {Page(0, u"a", {}, true), Page(0, u"b", {}, true)},
         "site entry 1 (\"b\"): entry 0 is the current page already"},
        {"a quote in a link", {quoted}, "names and links may not hold \", < or >"},
        {"a > in a name", {Page(0, u"a>b")}, "names and links may not hold"},
        {"a < in a bookmark", {Page(0, u"a", {u"x<y"})}, "bookmark names may not hold"},
    };
    for (const Case& c : aCases)
        EXPECT_NE(CheckSitePages(c.pages).find(c.pszMessage), std::string::npos)
            << c.pszWhat << ": " << CheckSitePages(c.pages);
    EXPECT_EQ(CheckSitePages(Shop()), "");
}

TEST(ProjectSite, TheProjectFileKeepsThePages)
{
    CScratchFolder scratch;
    const std::string strPath = scratch.Path("shop.vproj").string();
    CProject project;
    project.m_SitePages = Shop();
    project.m_SitePages[1].m_strName = u"Schuhe für Damen";
    project.m_SettingsBlock = {1, 2, 3};
    CreateProjectFile(strPath, project);
    EXPECT_EQ(ReadProjectFile(strPath).m_SitePages, project.m_SitePages);

    // A file without a site section gives no pages at all, not the index page that a project made
    // with "new" starts with.
    WriteBytes(strPath, ProjectWithSiteSection(std::nullopt));
    EXPECT_TRUE(ReadProjectFile(strPath).m_SitePages.empty());
}

TEST(ProjectSite, DamagedSiteSectionsAreRefusedWithTheirOffset)
{
    CScratchFolder scratch;
    const std::string strPath = scratch.Path("damaged.vproj").string();
    const std::vector<uint8_t> good = EncodeSiteSection(Shop());
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    // A count of four billion entries in a few bytes.
    const std::vector<uint8_t> hugeCount = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 0};
    // The payload begins behind the section's 12-byte header, at 44 + 12 = 56.
    const std::string strPayloadAt = "at byte " + std::to_string(g_nSiteSection + 12);
    struct Case {
        std::vector<uint8_t> site;
        std::string strMessage;
    };
    // A count or a cut is noticed while the entries are read, and a surplus byte is reported where
    // the entries end. The last case is encoded soundly but breaks a rule of the list as a whole,
    // so it is reported at the start of the payload.
    const Case aCases[] = {
        {std::vector<uint8_t>(good.begin(), good.begin() + 20), "the site section ends early"},
        {std::vector<uint8_t>(good.begin(), good.end() - 1), "the site section ends early"},
        {hugeCount, strPayloadAt + ": the site section ends early"},
        {longer, "at byte " + std::to_string(g_nSiteSection + 12 + good.size()) +
                     ": the site section is longer than its entries"},
        {EncodeSiteSection({Page(0, u"a", {}, true), Page(0, u"b", {}, true)}), strPayloadAt + ": site entry 1"},
    };
    for (const Case& c : aCases) {
        WriteBytes(strPath, ProjectWithSiteSection(c.site));
        try {
            ReadProjectFile(strPath);
            // Reached only when the damaged file was read without an exception.
            ADD_FAILURE() << c.strMessage;
        } catch (const CHostError& e) {
            EXPECT_NE(std::string(e.what()).find(strPath + ": damaged project file at byte "), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(c.strMessage), std::string::npos) << e.what();
        }
    }
    // The undamaged section goes through the same splicing and must be accepted. This shows that
    // the refusals above come from the damage and not from the way the files were put together.
    WriteBytes(strPath, ProjectWithSiteSection(good));
    EXPECT_EQ(ReadProjectFile(strPath).m_SitePages, Shop());
}
