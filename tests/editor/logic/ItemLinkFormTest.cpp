// The item dialog's decisions without a window: reading a stored link back into its kind, the Link
// To, target, bookmark and icon changes, and what OK stores.
#include "editor/logic/ItemLinkForm.h"
#include "platform/WideString.h"

#include <gtest/gtest.h>

namespace {

// Home is the page being edited; About and P are other pages, Shop a folder.
const char16_t* const g_pszSite =
    u"<site>"
    u"<page name=\"Home\" url=\"./index.html\" current_page=\"true\">"
    u"<bookmark name=\"top\"/><bookmark name=\"Contact\"/></page>"
    u"<folder name=\"Shop\"><page name=\"About\" url=\"./about.html\"><bookmark name=\"team\"/></page></folder>"
    u"<page name=\"P\" url=\"./p.html\"><bookmark name=\"y\"/><bookmark name=\"x\"/></page>"
    u"</site>";

// Gives each test a parsed sample site, an unparsed document and one form. The form's public
// fields stand in for the dialog's controls: a test sets a field as the user would, calls the
// matching On... method as the window would, and then reads the fields back.
class CAddChildItemDlgForm : public ::testing::Test {
protected:
    // Runs before each test body, so tests that skip Open and set up m_form themselves still find
    // the site parsed.
    CAddChildItemDlgForm() { m_site.Parse(g_pszSite); }

    // The dialog opened on an item with this link and target, as Edit opens it.
    CItemLinkForm& Open(std::u16string_view strURL, std::u16string_view strTarget = u"", bool bWithSite = true)
    {
        // Starting from a fresh form lets one test open many links in a row without bookmarks,
        // target or kind carrying over. The returned reference is m_form itself, so the next Open
        // replaces what an earlier caller was looking at.
        m_form = CItemLinkForm();
        m_form.m_bAddMode = false;
        m_form.m_strText = u"Caption";
        m_form.m_strURL = strURL;
        m_form.m_strTarget = strTarget;
        // The form is given a pointer to a fixture member, never null here. Without the site it
        // gets the unparsed document, in which no page or bookmark can be found.
        m_form.m_pSiteStructure = bWithSite ? &m_site : &m_emptySite;
        // The fields above are the form's input and must be set first, because Open derives the
        // kind, labels, bookmark list and enabled states from them.
        m_form.Open();
        return m_form;
    }

    std::u16string SelectedBookmark() const
    {
        // Keeps two cases apart: a negative index means no entry is selected and gives "(none)",
        // while the list's blank entry gives an empty string. An index past the end makes at()
        // throw, which fails the test.
        return m_form.m_nBookmark < 0 ? u"(none)" : m_form.m_Bookmarks.at(m_form.m_nBookmark);
    }

    void ChooseBookmark(std::u16string_view strName)
    {
        // Looks the name up exactly, including case, and turns its position into the index the
        // form expects. An empty name finds the blank entry that takes a bookmark off.
        const auto it = std::find(m_form.m_Bookmarks.begin(), m_form.m_Bookmarks.end(), strName);
        // A failed ASSERT leaves only this helper, not the calling test, so the test then goes on
        // with the bookmark unchanged.
        ASSERT_NE(it, m_form.m_Bookmarks.end());
        m_form.m_nBookmark = static_cast<int32_t>(it - m_form.m_Bookmarks.begin());
        m_form.OnBookmarkChanged();
    }

    const CXmlElement* Page(std::u16string_view strName) const
    {
        // Walks the top level of the site only and does not go into folders: "P" and "Home" are
        // found, but "About" inside Shop would give null.
        for (const CXmlElement* p = m_site.m_Root.m_Children.front(); p; p = p->GetNextSibling())
            if (p->GetAttribute(u"name") == strName)
                return p;
        return nullptr;
    }

    // Declared before m_form, so it is destroyed after the form that points to it.
    CXmlDocument m_site;
    CXmlDocument m_emptySite;
    CItemLinkForm m_form;
};

}  // namespace

// Does not go through the Open helper, which would switch add mode off; the form's own default has
// to give the "Add Menu Item" caption.
TEST_F(CAddChildItemDlgForm, AddingStartsAsAPageLinkWithNoPage)
{
    m_form.m_strText = u"Item1";
    m_form.m_pSiteStructure = &m_site;
    m_form.Open();
    EXPECT_EQ(m_form.Caption(), u"Add Menu Item");
    EXPECT_EQ(m_form.m_nLinkType, g_nLinkPage);
    EXPECT_EQ(m_form.m_strPageName, g_strChoosePagePrompt);
    EXPECT_EQ(m_form.m_strAddressLabel, u"&Page:");
    EXPECT_TRUE(m_form.m_bSelectShown && m_form.m_bPageFieldShown);
    EXPECT_FALSE(m_form.m_bAddressShown || m_form.m_bFileNameShown || m_form.m_bBrowseShown);
    EXPECT_EQ(m_form.m_nTargetType, g_nTargetSameWindow);
    EXPECT_FALSE(m_form.m_bValueBoxEnabled);
    EXPECT_EQ(m_form.m_nIconEntry, 0);
    EXPECT_EQ(m_form.m_focus, ELinkFocus::selectButton);
    // OK is available although no page has been chosen: such an item is stored with an empty link,
    // and the prompt text must not end up in the URL.
    EXPECT_TRUE(m_form.m_bOkEnabled);
    m_form.OnOK();
    EXPECT_EQ(m_form.m_strURL, u"");
}

// Opening a link must not rewrite it. A page link needs both its page and its bookmark to exist in
// the site; otherwise it opens as a web address, so that the user sees the full text. Only the
// email kind turns the target list off.
TEST_F(CAddChildItemDlgForm, StoredLinksOpenAsTheirKindAndAreStoredUnchanged)
{
    struct CCase {
        const char16_t* pszURL;
        bool bWithSite;
        int32_t nLinkType;
        const char16_t* pszLabel;
        const char16_t* pszPageName;  // null: the prompt; links with a scheme leave it empty
        const char16_t* pszBookmark;
        bool bTargetEnabled;
    };
    // For example, "./about.html#team" finds the page and its bookmark and opens as a page link,
    // while "./about.html#gone" finds the page alone and falls back to a web address. "#CONTACT"
    // selects "Contact" because case is ignored, and is still stored in capitals.
    const CCase cases[] = {
        {u"./about.html#team", true, g_nLinkPage, u"&Page:", u"about", u"team", true},
        {u"./about.html", true, g_nLinkPage, u"&Page:", u"about", u"(none)", true},
        {u"./about.html#gone", true, g_nLinkWebAddress, u"&URL:", u"about", u"(none)", true},
        {u"./missing.html", true, g_nLinkWebAddress, u"&URL:", nullptr, u"(none)", true},
        {u"#top", true, g_nLinkPage, u"&Page:", nullptr, u"top", true},
        {u"#CONTACT", true, g_nLinkPage, u"&Page:", nullptr, u"Contact", true},
        {u"#nowhere", true, g_nLinkWebAddress, u"&URL:", nullptr, u"(none)", true},
        {u"./about.html#team", false, g_nLinkWebAddress, u"&URL:", nullptr, u"(none)", true},
        {u"#top", false, g_nLinkWebAddress, u"&URL:", nullptr, u"(none)", true},
        {u"www.example.org", true, g_nLinkWebAddress, u"&URL:", nullptr, u"(none)", true},
        {u"https://example.org/a#b", true, g_nLinkWebAddress, u"&URL:", u"", u"(none)", true},
        {u"ftp:x", true, g_nLinkWebAddress, u"&URL:", u"", u"(none)", true},
        {u"MAILTO:someone@example.org", true, g_nLinkEmail, u"T&o:", u"", u"(none)", false},
        {u"file://C:\\Docs\\price list.pdf", true, g_nLinkFile, u"Filename:", u"", u"(none)", true},
        {u"File:C:\\a.pdf", true, g_nLinkFile, u"Filename:", u"", u"(none)", true},
        {u"smartlink://next", true, g_nLinkSmartLink, u"Type:", u"", u"(none)", true},
        {u"SmartLink://NEXT", true, g_nLinkSmartLink, u"Type:", u"", u"(none)", true},
    };
    for (const CCase& c : cases) {
        // Names the link in every failure message, since all rows share the same expectations; the
        // suffix tells apart the rows that repeat a URL without a site.
        const std::string strCase = Utf16ToUtf8(c.pszURL) + (c.bWithSite ? "" : " (no site)");
        CItemLinkForm& form = Open(c.pszURL, u"", c.bWithSite);
        EXPECT_EQ(form.m_nLinkType, c.nLinkType) << strCase;
        EXPECT_EQ(form.m_strAddressLabel, c.pszLabel) << strCase;
        EXPECT_EQ(form.m_strPageName, c.pszPageName ? c.pszPageName : g_strChoosePagePrompt) << strCase;
        EXPECT_EQ(SelectedBookmark(), c.pszBookmark) << strCase;
        EXPECT_EQ(form.m_bTargetListEnabled, c.bTargetEnabled) << strCase;
        // The checks from here on derive the visible controls from the kind alone, so a new row
        // needs no extra columns for them.
        EXPECT_EQ(form.m_bBookmarkListEnabled, c.nLinkType == g_nLinkPage) << strCase;
        EXPECT_EQ(form.m_bAddressShown, c.nLinkType == g_nLinkWebAddress || c.nLinkType == g_nLinkEmail) << strCase;
        EXPECT_EQ(form.m_bPageFieldShown && form.m_bSelectShown, c.nLinkType == g_nLinkPage) << strCase;
        EXPECT_EQ(form.m_bFileNameShown && form.m_bBrowseShown, c.nLinkType == g_nLinkFile) << strCase;
        EXPECT_EQ(form.m_bTypeListShown, c.nLinkType == g_nLinkSmartLink) << strCase;
        form.OnOK();
        EXPECT_EQ(form.m_strURL, c.pszURL) << strCase;
    }
}

TEST_F(CAddChildItemDlgForm, FileLinksShowTheirPath)
{
    EXPECT_EQ(Open(u"file://C:\\Docs\\price list.pdf").m_strFileName, u"C:\\Docs\\price list.pdf");
    // Other spellings of the scheme show the path too, and a changed path is written the usual way.
    EXPECT_EQ(Open(u"FILE://C:\\a.pdf").m_strFileName, u"C:\\a.pdf");
    EXPECT_EQ(Open(u"file:C:\\a.pdf").m_strFileName, u"C:\\a.pdf");
    m_form.OnFileChosen(u"C:\\b.pdf");
    m_form.OnOK();
    EXPECT_EQ(m_form.m_strURL, u"file://C:\\b.pdf");
}

TEST_F(CAddChildItemDlgForm, SmartLinksShowTheirTypeAndKeepUnknownForms)
{
    // The numbers are positions in the type list: 3 is "previous", and an unknown type shows entry
    // 0.
    EXPECT_EQ(Open(u"smartlink://previous").m_nSmartLinkType, 3);
    EXPECT_EQ(Open(u"smartlink://sideways").m_nSmartLinkType, 0);
    // Entry 0 is only what the list shows for "sideways". OK must not write that entry into the
    // link, or opening and closing the dialog would change the item.
    m_form.OnOK();
    EXPECT_EQ(m_form.m_strURL, u"smartlink://sideways");
    // Picking a type in the list makes the link that type.
    m_form.m_nSmartLinkType = 6;
    // Setting the index alone changes nothing; the handler is what writes the link for the chosen
    // entry, here 6 for "print".
    m_form.OnSmartLinkTypeChanged();
    EXPECT_EQ(m_form.m_strURL, u"smartlink://print");
}

TEST_F(CAddChildItemDlgForm, ANewSmartLinkIsTheTypeTheListShows)
{
    Open(u"https://example.org/");
    m_form.m_nSmartLinkType = 2;
    m_form.m_nLinkType = g_nLinkSmartLink;
    m_form.OnLinkTypeChanged();
    EXPECT_EQ(m_form.m_strURL, u"smartlink://next");
    EXPECT_EQ(m_form.m_focus, ELinkFocus::typeList);
    EXPECT_TRUE(m_form.m_bTypeListShown && !m_form.m_bAddressShown);
    // A smart link that is there already, even of an unknown form, stays as it is.
    Open(u"smartlink://sideways");
    // Reports the kind the form already has. If the handler built a link from the list here as
    // well, "sideways" would be lost to the entry shown in its place.
    m_form.m_nLinkType = g_nLinkSmartLink;
    m_form.OnLinkTypeChanged();
    EXPECT_EQ(m_form.m_strURL, u"smartlink://sideways");
}

TEST_F(CAddChildItemDlgForm, OkRefusesABlankCaptionAndABarePrefix)
{
    const struct {
        const char16_t* pszURL;
        const char16_t* pszText;
        int32_t nLinkType;  // -1: as the link opens
        std::optional<EItemField> field;
    } cases[] = {
        {u"https://example.org/", u" \t ", -1, EItemField::caption},
        {u"https://example.org/", u" x ", -1, std::nullopt},
        {u"http://", u"x", -1, EItemField::address},
        {u"https://", u"x", -1, EItemField::address},
        {u"http://a", u"x", -1, std::nullopt},
        {u"mailto:", u"x", g_nLinkEmail, EItemField::address},
        {u"MAILTO: ", u"x", g_nLinkEmail, EItemField::address},
        {u"mailto:a@example.org", u"x", -1, std::nullopt},
        {u"", u"x", -1, std::nullopt},  // a page link without a page links nowhere, as before
    };
    for (const auto& test : cases) {
        Open(test.pszURL);
        m_form.m_strText = test.pszText;
        // Sets the kind directly and does not call OnLinkTypeChanged, since the address under test
        // has to stay as typed.
        if (test.nLinkType >= 0)
            m_form.m_nLinkType = test.nLinkType;
        const std::optional<CItemRefusal> refusal = m_form.RefusalOfOK();
        EXPECT_EQ(refusal.has_value(), test.field.has_value()) << Utf16ToUtf8(test.pszURL);
        // Both sides are checked before they are dereferenced; a row where only one has a value
        // has already failed on the line above.
        if (refusal && test.field)
            EXPECT_EQ(refusal->nField, *test.field) << Utf16ToUtf8(test.pszURL);
    }
}

TEST(LinkEncoding, ADoubledPrefixIsDroppedAndNothingElse)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"http://https://x.example/", u"https://x.example/"},
        {u"HTTP://ftp://x.example/", u"ftp://x.example/"},
        {u"http://mailto:a@x.example", u"mailto:a@x.example"},
        {u"mailto:mailto:a@x.example", u"mailto:a@x.example"},
        {u"mailto:http://x.example/", u"http://x.example/"},
        {u"http://localhost:8080/x", u"http://localhost:8080/x"},
        {u"http://x.example/?u=https://y", u"http://x.example/?u=https://y"},
        {u"http://", u"http://"},
        {u"https://x.example/", u"https://x.example/"},
        {u"file://C:\\a.pdf", u"file://C:\\a.pdf"},
    };
    for (const auto& [pszTyped, pszMended] : cases)
        EXPECT_EQ(WithoutDoubledPrefix(pszTyped), pszMended) << Utf16ToUtf8(pszTyped);
}

TEST(LinkEncoding, TheWebHistoryKeepsWebAddressesOnly)
{
    for (const char16_t* pszAddress : {u"https://x.example/", u"www.example.org", u"ftp://x"})
        EXPECT_TRUE(IsWebAddressForHistory(pszAddress)) << Utf16ToUtf8(pszAddress);
    for (const char16_t* pszAddress : {u"mailto:a@x", u"file:///a.pdf", u"smartlink://next", u"./a.html"})
        EXPECT_FALSE(IsWebAddressForHistory(pszAddress)) << Utf16ToUtf8(pszAddress);
}

// Each block opens a link of one kind, sets another kind and calls the handler. What can still
// serve under the new kind is kept; the rest is replaced by the bare prefix of that kind or by an
// empty link.
TEST_F(CAddChildItemDlgForm, SwitchingKinds)
{
    // A page link is also a valid web address, so its text survives the switch and only the
    // visible controls change.
    Open(u"./about.html");
    m_form.m_nLinkType = g_nLinkWebAddress;
    m_form.OnLinkTypeChanged();
    EXPECT_EQ(m_form.m_strURL, u"./about.html");
    EXPECT_EQ(m_form.m_strAddressLabel, u"&URL:");
    EXPECT_TRUE(m_form.m_bAddressShown);
    EXPECT_FALSE(m_form.m_bPageFieldShown || m_form.m_bBookmarkListEnabled);

    Open(u"mailto:a@example.org");
    m_form.m_nLinkType = g_nLinkWebAddress;
    m_form.OnLinkTypeChanged();
    EXPECT_EQ(m_form.m_strURL, u"http://");
    EXPECT_TRUE(m_form.m_bTargetListEnabled);
    EXPECT_EQ(m_form.m_focus, ELinkFocus::addressBox);

    // Opened with a target so that its removal shows: email links take none, and the target type
    // must fall back to the same window along with the text.
    Open(u"http://example.org", u"_blank");
    m_form.m_nLinkType = g_nLinkEmail;
    m_form.OnLinkTypeChanged();
    EXPECT_EQ(m_form.m_strURL, u"mailto:");
    EXPECT_EQ(m_form.m_strTarget, u"");
    EXPECT_EQ(m_form.m_nTargetType, g_nTargetSameWindow);
    EXPECT_FALSE(m_form.m_bTargetListEnabled || m_form.m_bValueBoxEnabled);

    Open(u"http://example.org", u"frame1");
    m_form.m_nLinkType = g_nLinkFile;
    m_form.OnLinkTypeChanged();
    EXPECT_EQ(m_form.m_strURL, u"file://");
    EXPECT_EQ(m_form.m_strTarget, u"");
    EXPECT_EQ(m_form.m_strAddressLabel, u"Filename:");
    EXPECT_TRUE(m_form.m_bFileNameShown && m_form.m_bBrowseShown);
    m_form.OnFileChosen(u"C:\\a b.pdf");
    m_form.OnOK();
    EXPECT_EQ(m_form.m_strURL, u"file://C:\\a b.pdf");

    // A web address names no page of the site, so the link is emptied and the user is sent to the
    // select button.
    Open(u"http://example.org");
    m_form.m_nLinkType = g_nLinkPage;
    m_form.OnLinkTypeChanged();
    EXPECT_EQ(m_form.m_strURL, u"");
    EXPECT_EQ(m_form.m_strPageName, g_strChoosePagePrompt);
    EXPECT_EQ(m_form.m_focus, ELinkFocus::selectButton);
    EXPECT_EQ(SelectedBookmark(), u"");  // the current page's list, on its empty entry
}

TEST_F(CAddChildItemDlgForm, ChoosingAPageAndItsBookmarks)
{
    Open(u"");
    // Choosing a page replaces the link, the shown name and the bookmark list together.
    m_form.OnPageChosen(Page(u"P"));
    EXPECT_EQ(m_form.m_strURL, u"./p.html");
    EXPECT_EQ(m_form.m_strPageName, u"P");
    EXPECT_EQ(m_form.m_nLinkType, g_nLinkPage);
    // The list begins with the blank entry and is sorted: the site declares y before x. Code that
    // uses m_nBookmark must therefore not take it for the position in the site.
    EXPECT_EQ(m_form.m_Bookmarks, (std::vector<std::u16string>{u"", u"x", u"y"}));
    EXPECT_EQ(SelectedBookmark(), u"");

    ChooseBookmark(u"x");
    EXPECT_EQ(m_form.m_strURL, u"./p.html#x");
    // The second bookmark must replace the first; appending it would give "./p.html#x#y".
    ChooseBookmark(u"y");
    EXPECT_EQ(m_form.m_strURL, u"./p.html#y");
    ChooseBookmark(u"");
    EXPECT_EQ(m_form.m_strURL, u"./p.html");
    // The empty entry on a page link without a bookmark leaves the page link.
    ChooseBookmark(u"");
    EXPECT_EQ(m_form.m_strURL, u"./p.html");

    // A bookmark of the current page alone, and taking it off again.
    Open(u"#top");
    // With no page in front of the '#', removing the bookmark leaves an empty link and not a lone
    // '#'.
    ChooseBookmark(u"");
    EXPECT_EQ(m_form.m_strURL, u"");

    // Bookmarks change only page links.
    Open(u"http://example.org");
    // Sets the index directly, since ChooseBookmark would first look for a name in the list. The
    // handler has to check the kind before it touches the link.
    m_form.m_nBookmark = 1;
    m_form.OnBookmarkChanged();
    EXPECT_EQ(m_form.m_strURL, u"http://example.org");
}

// Known targets are matched as whole words without regard to case: "_PARENT" is entry 2, but "_b"
// is no short form of "_blank" and stays free text with -1.
TEST_F(CAddChildItemDlgForm, Targets)
{
    struct CCase {
        const char16_t* pszTarget;
        int32_t nTargetType;
        int32_t nValueEntry;  // the value box's list entry shown, -1 for the text as stored
    };
    const CCase cases[] = {
        {u"", g_nTargetSameWindow, -1},     {u"_self", g_nTargetSameWindow, 1}, {u"_SELF", g_nTargetSameWindow, 1},
        {u"_blank", g_nTargetNewWindow, 0}, {u"_PARENT", g_nTargetOther, 2},    {u"_top", g_nTargetOther, 3},
        {u"mainFrame", g_nTargetOther, -1}, {u"_b", g_nTargetOther, -1},
    };
    for (const CCase& c : cases) {
        const std::string strCase = Utf16ToUtf8(c.pszTarget);
        CItemLinkForm& form = Open(u"http://example.org", c.pszTarget);
        EXPECT_EQ(form.m_nTargetType, c.nTargetType) << strCase;
        // The value box is open for typing only when the type is neither the same nor a new
        // window, even for listed values such as "_top".
        EXPECT_EQ(form.m_bValueBoxEnabled, c.nTargetType == g_nTargetOther) << strCase;
        EXPECT_EQ(TargetValueEntryOf(c.pszTarget), c.nValueEntry) << strCase;
    }

    Open(u"http://example.org", u"frame1");
    // The three changes run on one form, each from the result of the last. Choosing the same
    // window writes "_self", although an empty target opens as the same window too; choosing the
    // other type clears the text for the user's own value.
    m_form.m_nTargetType = g_nTargetNewWindow;
    m_form.OnTargetTypeChanged();
    EXPECT_EQ(m_form.m_strTarget, u"_blank");
    EXPECT_FALSE(m_form.m_bValueBoxEnabled);
    m_form.m_nTargetType = g_nTargetSameWindow;
    m_form.OnTargetTypeChanged();
    EXPECT_EQ(m_form.m_strTarget, u"_self");
    m_form.m_nTargetType = g_nTargetOther;
    m_form.OnTargetTypeChanged();
    EXPECT_EQ(m_form.m_strTarget, u"");
    EXPECT_TRUE(m_form.m_bValueBoxEnabled);
}

TEST_F(CAddChildItemDlgForm, Icons)
{
    // Entry 0 means no icon, so it is also the answer for names that are not in the list; real
    // icons start at 1.
    EXPECT_EQ(IconEntryOf(u""), 0);
    EXPECT_EQ(IconEntryOf(u"500px"), 1);
    EXPECT_EQ(IconEntryOf(u"youtube-square"), 636);
    EXPECT_EQ(IconEntryOf(u"STAR"), IconEntryOf(u"star"));
    EXPECT_EQ(IconEntryOf(u"sta"), 0);  // a prefix is not the icon

    // Set up by hand because the Open helper replaces the form and takes no icon.
    m_form.m_strIcon = u"not-an-icon";
    m_form.m_pSiteStructure = &m_site;
    m_form.Open();
    EXPECT_EQ(m_form.m_nIconEntry, 0);
    EXPECT_EQ(m_form.m_strIcon, u"not-an-icon");  // kept unless the user picks another

    m_form.m_nIconEntry = IconEntryOf(u"star");
    m_form.OnIconChanged();
    EXPECT_EQ(m_form.m_strIcon, u"star");
    // Only a reported change may clear the icon. Entry 0 was shown for the unknown name above
    // without touching it; here the user picks it, and the name goes.
    m_form.m_nIconEntry = 0;
    m_form.OnIconChanged();
    EXPECT_EQ(m_form.m_strIcon, u"");
}

TEST_F(CAddChildItemDlgForm, OkNeedsACaption)
{
    Open(u"");
    m_form.m_strText = u"";
    m_form.OnTextChanged();
    EXPECT_FALSE(m_form.m_bOkEnabled);
    // The button follows plain emptiness, so two blanks enable it. Captions made of blanks are
    // caught later, by RefusalOfOK.
    m_form.m_strText = u"  ";
    m_form.OnTextChanged();
    EXPECT_TRUE(m_form.m_bOkEnabled);
    EXPECT_EQ(m_form.Caption(), u"Edit Menu Item");
}
