/*
 * Parses markup texts into a CXmlDocument and checks the resulting tree, the searches over it and
 * its destruction. Small trees are compared as one-line dumps, random ones against the outline of
 * a separate model, and the very deep one by walking parent pointers. Several tests parse twice
 * into one document, because Parse has to replace the old tree completely or, when it throws,
 * leave it alone.
 */
#include "platform/WideString.h"
#include "site/SitePages.h"
#include "site/SiteStructure.h"
#include "tests/support/SiteStructureModel.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace {

// tag{name='value' ...}(child,child): small trees in one line, attributes in name order.
std::string Dump(const CXmlElement& element)
{
    std::string strOut = Utf16ToUtf8(element.m_strTag);
    if (!element.m_Attributes.empty()) {
        strOut += '{';
        // The last character written tells whether this is the first attribute: right after '{' no
        // blank goes in front. Later rounds end in a quote, so they get one.
        for (const auto [strName, strValue] : element.m_Attributes)
            strOut += (strOut.back() == '{' ? "" : " ") + Utf16ToUtf8(strName) + "='" + Utf16ToUtf8(strValue) + "'";
        strOut += '}';
    }
    if (!element.m_Children.empty()) {
        strOut += '(';
        // Recursive, one call a level, so this suits small trees only. A child with an empty tag
        // shows up just by its brackets, as in s((page{name='p'})).
        for (const CXmlElement& child : element.m_Children)
            strOut += (strOut.back() == '(' ? "" : ",") + Dump(child);
        strOut += ')';
    }
    return strOut;
}

// Takes a new document for each text, so that no case depends on what an earlier one left behind.
std::string ParseAndDump(std::u16string_view strText)
{
    CXmlDocument document;
    document.Parse(strText);
    return Dump(document.m_Root);
}

// A failed search becomes the text "(none)", so a comparison reports it instead of dereferencing
// null.
std::string NameOf(const CXmlElement* pElement)
{
    return pElement ? Utf16ToUtf8(pElement->GetAttribute(u"name")) : "(none)";
}

// The line breaks and indents between the tags must not show up in the tree. The attributes of
// Home are written name, url, current_page but dump with current_page first, in name order.
const char16_t* const g_pszShop =
    uR"(<?xml version="1.0" encoding="UTF-16"?>
<site>
  <folder name="Products">
    <page name="Shoes" url="./shoes.html"/>
    <page name="Bags" url="./bags.html">
      <bookmark name="top"/>
    </page>
  </folder>
  <page name="Home" url="./home.html" current_page="true"/>
</site>
)";

}  // namespace

TEST(SiteStructure, ReadsFoldersPagesAndTheCurrentPage)
{
    CXmlDocument document;
    document.Parse(g_pszShop);
    EXPECT_EQ(Dump(document.m_Root),
              "site(folder{name='Products'}(page{name='Shoes' url='./shoes.html'},"
              "page{name='Bags' url='./bags.html'}"
              "(bookmark{name='top'})),page{current_page='true' name='Home' url='./home.html'})");
    EXPECT_EQ(NameOf(FindCurrentPage(document)), "Home");

    // Every element knows its parent; the root has none.
    EXPECT_EQ(document.m_Root.m_pParent, nullptr);
    const CXmlElement& products = *document.m_Root.m_Children.front();
    EXPECT_EQ(products.m_pParent, &document.m_Root);
    // The last child of Products is Bags, so this checks a parent link below the root as well.
    EXPECT_EQ(products.m_Children.back()->m_pParent, &products);
}

// The reader never rejects the markup here; each row fixes what it makes of odd input. An end tag
// closes whatever element is open, whatever its name, and the root stays current even after its
// own end. That is why the page after <s/> or after </s></x></y> still becomes a child of s.
TEST(SiteStructure, ReadsMarkupAsTheReaderDefinesIt)
{
    struct Case {
        // Printed when a row fails, as the dumps alone do not say which rule broke.
        const char* pszWhat;
        const char16_t* pszText;
        const char* pszTree;
    };
    // Values run between double quotes. In name='x' url="./x.html" the first double quote after
    // name= stands before ./x.html, so name gets that value and url is lost. In <!-- a > b --> the
    // comment ends after a, and the second > makes an element with an empty tag. That element
    // stays open, takes the page as its child and is closed by </s>.
    const Case aCases[] = {
        {"empty text", u"", ""},
        {"text without tags", u"just words", ""},
        {"page inside a page", uR"(<s><page name="a"><page name="b"></page></page></s>)",
         "s(page{name='a'}(page{name='b'}))"},
        {"letter case of tags kept", uR"(<SITE><PAGE name="a"/><Folder name="f"/></SITE>)",
         "SITE(PAGE{name='a'},Folder{name='f'})"},
        {"attribute names keep their case", uR"(<s><page Name="a" name="b"/></s>)", "s(page{Name='a' name='b'})"},
        {"declaration, comment, doctype and instruction skipped",
         uR"(<?xml version="1.0"?><!DOCTYPE s><!-- note --><s><?pi x?><page name="a"/></s>)", "s(page{name='a'})"},
        {"a comment ends at its first >", uR"(<s><!-- a > b --><page name="p"/></s>)", "s((page{name='p'}))"},
        {"self-closing pages are siblings", uR"(<s><page name="a"/><page name="b" /><page name="c"/></s>)",
         "s(page{name='a'},page{name='b'},page{name='c'})"},
        {"self-closing root", uR"(<s/><page name="a"/>)", "s(page{name='a'})"},
        {"single quotes do not delimit", uR"(<s><page name='x' url="./x.html"/></s>)", "s(page{name='./x.html'})"},
        {"single quotes alone give an empty value", uR"(<s><page name='x'/></s>)", "s(page{name=''})"},
        {"entities kept as written", uR"(<s><page name="A &amp; B"/></s>)", "s(page{name='A &amp; B'})"},
        {"unclosed quote runs to the end of the tag", uR"(<s><page name="abc url=x><page name="d"/></s>)",
         "s(page{name='abc url=x'}(page{name='d'}))"},
        {"attribute without = joins the next name", uR"(<s><page hidden name="a"/></s>)", "s(page{hidden name='a'})"},
        {"trailing attribute without = is dropped", uR"(<s><page name="a" hidden/></s>)", "s(page{name='a'})"},
        {"no quote after = gives an empty value", uR"(<s><page name=a/></s>)", "s(page{name=''})"},
        {"a later attribute replaces an earlier one", uR"(<s><page name="a" name="b"/></s>)", "s(page{name='b'})"},
        {"blanks around names and between attributes", u"<s><page  name = \"a\"\t\turl=\"u\"  /></s>",
         "s(page{name='a' url='u'})"},
        {"= and / inside values", uR"(<s><page url="./a=b/c.html" name="x/"/></s>)",
         "s(page{name='x/' url='./a=b/c.html'})"},
        {"only a blank splits the tag name", u"<s><page\tname=\"a\"/></s>", "s(page\tname=\"a\")"},
        {"stray > makes an element with an empty tag", uR"(<s>a > b<page name="p"/></s>)", "s((page{name='p'}))"},
        {"stray > before the root changes nothing", uR"(> <s><page name="p"/></s>)", "s(page{name='p'})"},
        {"end tags are not matched by name", uR"(<s><folder name="f"></page><page name="p"/></s>)",
         "s(folder{name='f'},page{name='p'})"},
        {"unmatched end tags leave the root current", uR"(<s></s></x></y><page name="p"/>)", "s(page{name='p'})"},
        {"< inside a tag is dropped", uR"(<s><pa<ge name="p"/></s>)", "s(page{name='p'})"},
        {"empty-element end tag keeps its content", uR"(<s><page</><page name="q"/></s>)", "s(page,page{name='q'})"},
        {"a tag open at the end is dropped", uR"(<s><page name="p")", "s"},
        {"empty tags do not name the root", uR"(<><s><page name="p"/></s>)", "s(page{name='p'})"},
        {"the root keeps its attributes", uR"(<s a="1"><page name="p"/></s>)", "s{a='1'}(page{name='p'})"},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the results of the rows after it.
    for (const Case& c : aCases)
        EXPECT_EQ(ParseAndDump(c.pszText), c.pszTree) << c.pszWhat;
}

// Texts of the reader's markers, names, blanks and character runs long enough to cross the steps in
// which markers are searched, read by the reader and by the character-by-character model.
TEST(SiteStructure, ReadsRandomMarkupAsTheCharacterByCharacterModel)
{
    // Whole tags among the single markers let elements nest and close. The lone high surrogate
    // never meets a low one, so texts containing it are ill-formed UTF-16.
    const std::u16string_view aPieces[] = {u"<",      u">",      u"/",        u"!",        u"?",
                                           u"=",      u"\"",     u" ",        u"\t",       u"\r\n",
                                           u"a",      u"B",      u"x",        u"page",     u"name",
                                           u"url",    u"folder", u"bookmark", u"/>",       u"</page>",
                                           u"<page ", u"é",      u"\xd800",   u"abcdefgh", u"0123456789abcdefghij"};
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(20261225);
    // Lives through all the texts while fresh is new for each. If just this one differs from the
    // model, something survived the previous Parse.
    CXmlDocument used;
    for (int nText = 0; nText < 4000; ++nText) {
        std::u16string strText;
        // From 0 to 159 pieces, so an empty text is possible too.
        const size_t nPieces = random() % 160;
        for (size_t n = 0; n < nPieces; ++n)
            strText += aPieces[random() % std::size(aPieces)];
        CXmlDocument fresh;
        fresh.Parse(strText);
        used.Parse(strText);
        // Outline has one form that works from the text and one that works from a parsed document;
        // both must give the same string.
        const std::u16string strExpected = SiteStructureModel::Outline(strText);
        ASSERT_EQ(Utf16ToUtf8(SiteStructureModel::Outline(fresh)), Utf16ToUtf8(strExpected)) << Utf16ToUtf8(strText);
        ASSERT_EQ(Utf16ToUtf8(SiteStructureModel::Outline(used)), Utf16ToUtf8(strExpected)) << Utf16ToUtf8(strText);
    }
}

// Both elements are called Page. The first goes from Page over page to age, and the second must
// still read Page afterwards.
TEST(SiteStructure, ATagChangedOnOneElementLeavesTheOthersOfItsName)
{
    CXmlDocument document;
    document.Parse(uR"(<s><Page name="a"/><Page name="b"/></s>)");
    CXmlElement& first = *document.m_Root.m_Children.front();
    first.m_strTag = MakeLower(first.m_strTag);
    // The assigned view points into the very string being replaced, so the assignment has to cope
    // with a source that overlaps its target.
    first.m_strTag = std::u16string_view(first.m_strTag).substr(1);  // from its own characters
    EXPECT_EQ(Dump(document.m_Root), "s(age{name='a'},Page{name='b'})");
    // Reading the same name again must give Page, not the changed spelling from the old tree.
    document.Parse(uR"(<t><Page/></t>)");
    EXPECT_EQ(Dump(document.m_Root), "t(Page)");
}

// The length is 4,294,967,296, one more than an unsigned 32-bit number can hold. The view claims
// far more than the literal has, so Parse must check the length before it touches a character.
TEST(SiteStructure, ATextOf4GCharactersIsRefusedAndTheDocumentKept)
{
    CXmlDocument document;
    document.Parse(g_pszShop);
    const std::string strBefore = Dump(document.m_Root);
    // Never read: the length alone refuses it.
    const std::u16string_view strHuge(g_pszShop, size_t{1} << 32);
    // The refusal must also come before the old tree is cleared, as the next check compares the
    // whole dump.
    EXPECT_THROW(document.Parse(strHuge), std::length_error);
    EXPECT_EQ(Dump(document.m_Root), strBefore);
}

// The second text lacks the root attribute and the current page of the first, so leftovers of
// either would show in the dump or in the search.
TEST(SiteStructure, ParsingAgainReplacesEverything)
{
    CXmlDocument document;
    document.Parse(uR"(<site a="1"><page name="old" current_page="true"/></site>)");
    document.Parse(uR"(<web><page name="new"/></web>)");
    EXPECT_EQ(Dump(document.m_Root), "web(page{name='new'})");
    EXPECT_EQ(FindCurrentPage(document), nullptr);

    // An empty text is no special case that keeps the old tree: it clears the document.
    document.Parse(u"");
    EXPECT_TRUE(document.IsEmpty());
    EXPECT_EQ(Dump(document.m_Root), "");
}

TEST(SiteStructure, EnumeratesChildrenInDocumentOrder)
{
    CXmlDocument document;
    document.Parse(uR"(<s><a/><b><x/></b><c/></s>)");
    std::string strOrder;
    // The parent element itself remembers the position, so GetFirstChild must be called before
    // GetNextChild. Only direct children come up: x inside b is not among them.
    for (CXmlElement* pChild = document.m_Root.GetFirstChild(); pChild; pChild = document.m_Root.GetNextChild())
        strOrder += Utf16ToUtf8(pChild->m_strTag);
    EXPECT_EQ(strOrder, "abc");
    // Once past the end, asking again still gives null.
    EXPECT_EQ(document.m_Root.GetNextChild(), nullptr);
    // A new enumeration starts over.
    ASSERT_NE(document.m_Root.GetFirstChild(), nullptr);
    EXPECT_EQ(document.m_Root.GetNextChild()->m_strTag, u"b");

    CXmlElement empty;
    EXPECT_EQ(empty.GetFirstChild(), nullptr);
}

// The flags and names are laid out so that a wrong order or a wrong comparison finds another
// element. The root and "later" are marked current too, and two pages differ in name only by case.
TEST(SitePages, FindsTheFirstMatchOfAnyTagDepthFirst)
{
    CXmlDocument document;
    document.Parse(
        uR"(<site name="root" current_page="true">
        <other><page name="hidden" url="./hidden.html"/></other>
        <folder name="F"><page name="Same" url="./deep.html"/></folder>
        <page name="same" url="./shallow.html" current_page="TRUE"/>
        <page name="later" current_page="true"/>
        <Page NAME="upper" Current_Page="true"/>
    </site>)");

    // The root takes no part; the first in document order wins, an element before its later siblings.
    EXPECT_EQ(NameOf(FindCurrentPage(document)), "same");
    EXPECT_EQ(NameOf(FindPageByName(document, u"root")), "(none)");
    // The page inside folder F comes first, because a folder's content is searched before its
    // later siblings. The url tells the two pages apart.
    const CXmlElement* pSame = FindPageByName(document, u"SAME");
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(pSame->GetAttribute(u"url"), u"./deep.html");
    // Any tag is searched, also below elements the picker leaves out.
    EXPECT_EQ(NameOf(FindPageByName(document, u"Hidden")), "hidden");
    EXPECT_EQ(NameOf(FindPageByName(document, u"f")), "F");
    // Attribute names compare with case.
    EXPECT_EQ(FindPageByName(document, u"upper"), nullptr);
    EXPECT_EQ(FindPageByName(document, u"missing"), nullptr);
}

TEST(SitePages, NothingIsFoundInAnEmptyDocument)
{
    CXmlDocument document;
    EXPECT_EQ(FindCurrentPage(document), nullptr);
    EXPECT_EQ(FindPageByName(document, u"index"), nullptr);
    // Not even an empty name matches, as there is no element below the root to compare.
    EXPECT_EQ(FindPageByName(document, u""), nullptr);
}

TEST(SitePages, ListsTheBookmarkChildrenOfAPage)
{
    CXmlDocument document;
    document.Parse(
        uR"(<site><page name="p">
        <bookmark name="top"/><BookMark name="Team"/><anchor name="not"/><bookmark/>
        <page name="sub"><bookmark name="deeper"/></page>
    </page></site>)");
    const CXmlElement* pPage = FindPageByName(document, u"p");
    ASSERT_NE(pPage, nullptr);
    // The tag is compared without regard to case, so BookMark counts. A bookmark without a name
    // adds an empty string, while the one inside the page "sub" is no direct child and stays out.
    EXPECT_EQ(GetBookmarkNames(*pPage), (std::vector<std::u16string>{u"top", u"Team", u""}));
    EXPECT_TRUE(GetBookmarkNames(*FindPageByName(document, u"deeper")).empty());
}

// One stack frame a level could exhaust the stack at this depth, so parsing, searching and
// destroying must not recurse by level. For the same reason Dump must not be called here.
TEST(SiteStructure, AMillionLevelsAreReadSearchedAndDestroyed)
{
    constexpr size_t nDepth = 1'000'000;
    std::u16string strText = u"<site>";
    // Each level adds 15 characters, so 20 a level also covers the root and the deepest page
    // without growing the string.
    strText.reserve(nDepth * 20);
    for (size_t n = 0; n < nDepth; ++n)
        strText += u"<page name=\"p\">";
    // The million pages are never closed, so this one lies inside the last of them.
    strText += u"<page name=\"deepest\" current_page=\"true\"/>";

    // Held by pointer so that the test can destroy the tree at a chosen place, inside its body.
    auto pDocument = std::make_unique<CXmlDocument>();
    pDocument->Parse(strText);
    const CXmlElement* pDeepest = FindCurrentPage(*pDocument);
    ASSERT_NE(pDeepest, nullptr);
    EXPECT_EQ(FindPageByName(*pDocument, u"deepest"), pDeepest);
    // A name that does not occur forces the search through the whole tree and back up.
    EXPECT_EQ(FindPageByName(*pDocument, u"nowhere"), nullptr);
    size_t nLevels = 0;
    for (const CXmlElement* p = pDeepest; p->m_pParent; p = p->m_pParent)
        ++nLevels;
    // From the deepest page the walk passes a million pages and stops at the root, which makes
    // 1,000,001 steps.
    EXPECT_EQ(nLevels, nDepth + 1);

    pDocument->Parse(strText);  // parsing again destroys the old tree first
    // The second tree goes through the destructor, the first went through Parse.
    pDocument.reset();
}
