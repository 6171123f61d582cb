/*
 * Checks an extension object in memory: its default values, the sample menu it starts with, and
 * access to links by item number. Numbers run depth-first from 0, a parent before its children,
 * and both the lookups and the link setters rely on that order. Other tests call the object
 * through its host interface and look at its public fields to see what changed. Blocks written
 * with Serialize show which settings are stored and that loading replaces the menu.
 */
#include "extension/CorvaneExtension.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Asks for items 0, 1, 2 and so on until the lookup returns null, so the length of the result is a
// count made independently of GetURLCount.
std::vector<std::u16string> Captions(CCorvaneExtension& object)
{
    std::vector<std::u16string> captions;
    for (int32_t n = 0;; ++n) {
        // The lookup counts in this variable as it walks the tree. It must be reset for each
        // search, and starting at -1 makes the first item number 0.
        int32_t nCounter = -1;
        const CMenuItem* pItem = object.GetMenuItem(n, nCounter, nullptr);
        if (!pItem)
            return captions;
        captions.push_back(pItem->m_strText.ToString());
    }
}

}  // namespace

TEST(Extension, NewObjectHasTheDefaultStyle)
{
    CCorvaneExtension object;
    EXPECT_EQ(object.m_rcBounds, CRect{});
    EXPECT_EQ(object.m_nID, 0);
    EXPECT_EQ(object.m_Style.m_strFontName, u"Arial");
    EXPECT_EQ(object.m_Style.m_nFontSize, 10);
    EXPECT_EQ(object.m_Style.m_nFontStyle, 0);
    EXPECT_EQ(object.m_Style.m_crText, 0xFFFFFFu);
    EXPECT_EQ(object.m_Style.m_crBackground, 0x424242u);
    EXPECT_EQ(object.m_Style.m_crTextHover, 0x000000u);
    EXPECT_EQ(object.m_Style.m_crBackgroundHover, 0xA9A9A9u);
    EXPECT_EQ(object.m_Style.m_nPaddingLeft, 20);
    EXPECT_EQ(object.m_Style.m_nPaddingTop, 15);
    EXPECT_EQ(object.m_Style.m_nPaddingRight, 20);
    EXPECT_EQ(object.m_Style.m_nPaddingBottom, 15);
    EXPECT_EQ(object.m_Style.m_strBackText, u"back");
    EXPECT_EQ(object.m_Reserved.m_strReserved, u"Menu");
    EXPECT_EQ(object.m_Reserved.m_nReserved1, 0);
    EXPECT_EQ(object.m_Reserved.m_nReserved2, 2);
    EXPECT_EQ(object.m_Reserved.m_nReserved3, 0);
    EXPECT_EQ(object.m_Reserved.m_crReserved, 0x424242u);
    EXPECT_EQ(object.m_nBreakpoint, -1);
    // The one entry matches the other defaults: breakpoint -1 as the key and font size 10 as the
    // value, both as text.
    EXPECT_EQ(object.m_BreakpointData, (std::map<std::u16string, std::u16string>{{u"-1", u"10"}}));
    EXPECT_TRUE(object.m_PublishFolders.empty());
}

TEST(Extension, SampleMenuIsNumberedDepthFirst)
{
    CCorvaneExtension object;
    ASSERT_EQ(object.GetURLCount(), 32);
    const std::vector<std::u16string> captions = Captions(object);
    ASSERT_EQ(captions.size(), 32u);
    const std::pair<int, const char16_t*> aLandmarks[] = {
        {0, u"Home"},        {1, u"Blog"},          {2, u"Design"},      {3, u"Sub Menu 1"}, {5, u"Sub Menu 3"},
        {6, u"HTML"},        {10, u"CSS"},          {14, u"JavaScript"}, {18, u"Work"},      {19, u"Web Design"},
        {23, u"Typography"}, {27, u"Applications"}, {30, u"Sub Menu 3"}, {31, u"About"}};
    for (auto [n, pszCaption] : aLandmarks)
        EXPECT_EQ(captions[static_cast<size_t>(n)], pszCaption) << n;
    // The item itself is not counted. Blog is number 1 and has 16 items below it, numbers 2 to 17,
    // which is why Work is 18.
    EXPECT_EQ(object.GetURLCountMenu(&object.GetMenuItems()[1]), 16);
    EXPECT_EQ(object.GetURLCountMenu(&object.GetMenuItems()[0]), 0);

    // Every sample item has a caption only and is expanded.
    for (int32_t n = 0; n < 32; ++n) {
        int32_t nCounter = -1;
        const CMenuItem* pItem = object.GetMenuItem(n, nCounter, nullptr);
        // When the item is found, the counter has stopped at its number.
        EXPECT_EQ(nCounter, n);
        EXPECT_TRUE(pItem->m_strURL.empty() && pItem->m_strTarget.empty() && pItem->m_strIcon.empty() &&
                    pItem->m_strName.empty());
        EXPECT_EQ(pItem->m_bExpanded, 1);
    }
}

TEST(Extension, LinksByNumber)
{
    CCorvaneExtension object;
    object.SetURL(31, u"about.html");
    object.SetURL(3, u"mailto:a@b.c");
    EXPECT_EQ(object.GetURL(31), u"about.html");
    EXPECT_EQ(object.GetURL(3), u"mailto:a@b.c");
    // Number 3 traced by hand: Blog is 1, its first child Design is 2, and the first child of
    // Design is 3.
    EXPECT_EQ(object.GetMenuItems()[1].m_Children[0].m_Children[0].m_strURL, u"mailto:a@b.c");
    EXPECT_EQ(object.GetURL(0), u"");

    // Numbers outside the tree find nothing and change nothing.
    for (int32_t n : {-1, 32, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(object.GetURL(n), u"") << n;
        // This must have no effect; the loop below then finds the two links set above and no
        // others.
        object.SetURL(n, u"x");
    }
    for (int32_t n = 0; n < 32; ++n)
        EXPECT_EQ(object.GetURL(n), n == 31 ? u"about.html" : n == 3 ? u"mailto:a@b.c" : u"") << n;
}

TEST(Extension, EmptyTreeHasNoLinks)
{
    CCorvaneExtension object;
    // The inner scope ends the archive, so the bytes are complete before they are read.
    std::vector<uint8_t> bytes;
    {
        CCorvaneExtension empty;
        empty.SetMenuItems({});
        CArchive ar(bytes);
        empty.Serialize(ar);
    }
    // The span of const bytes makes this a loading archive, while a plain vector makes a storing
    // one. The braces are needed: with parentheses the line would declare a function.
    CArchive ar{std::span<const uint8_t>(bytes)};
    // The object still has its 32 sample items here, so a count of 0 shows that loading replaces
    // the menu instead of adding to it.
    object.Serialize(ar);
    EXPECT_EQ(object.GetURLCount(), 0);
    EXPECT_EQ(object.GetURL(0), u"");
}

TEST(Extension, TrivialSlots)
{
    CCorvaneExtension object;
    // The calls go through the interface, as a host makes them, while the effects are read from
    // the object itself.
    CExtensionInterface& host = object;
    EXPECT_EQ(host.GetVersion(), 10);
    EXPECT_EQ(host.UseDIV(), 1);
    EXPECT_EQ(host.GetDisplayMode(), 1);
    EXPECT_EQ(host.GetAssetCount(), 0);
    EXPECT_EQ(host.IncludePngFix(), 0);
    const std::function<std::u16string()> aEmpty[] = {
        [&] { return host.GetBeginOfBodyHTML(); }, [&] { return host.GetBkColor(); },
        [&] { return host.GetBkImage(); },         [&] { return host.GetEndOfBodyHTML(); },
        [&] { return host.GetStartofPageHTML(); }, [&] { return host.GetUniqueName(); },
        [&] { return host.GetTheme(); },           [&] { return host.GetAssetFileName(3); }};
    for (const auto& ask : aEmpty)
        EXPECT_EQ(ask(), u"");

    // The block is taken before and after the setters and the move. Equal bytes show that none of
    // these values is stored, not even the bounds, which do change.
    std::vector<uint8_t> before;
    {
        CArchive ar(before);
        host.Serialize(ar);
    }
    host.SetAssetFileName(1, u"a.png");
    host.SetRootFolder(u"/r/");
    host.SetSharedFolder(u"/s/");
    host.SetStyleSheet(u"x{}");
    host.SetUniqueName(u"u");
    const CRect rcMoved{1, 2, 300, 400};
    host.Move(&rcMoved);
    EXPECT_EQ(object.m_rcBounds, rcMoved);
    std::vector<uint8_t> after;
    {
        CArchive ar(after);
        host.Serialize(ar);
    }
    EXPECT_EQ(before, after);

    host.SetID(42);
    EXPECT_EQ(object.m_nID, 42);

    CStringArray first = {u"pdf|files", u"js|scripts"};
    CStringArray second = {u"png|images"};
    host.SetPublishFolders(first);
    // The second list replaces the first and is not appended to it.
    host.SetPublishFolders(second);
    EXPECT_EQ(object.m_PublishFolders, second);
}

TEST(Extension, StoreBreakpointDataKeysTheCurrentBreakpoint)
{
    CCorvaneExtension object;
    object.m_Style.m_nFontSize = 14;
    // The key is the current breakpoint and the value the current font size. This call overwrites
    // the default "10" under "-1" with "14"; the next adds "2" with "8" and leaves "-1" alone.
    object.StoreBreakpointData();
    object.m_nBreakpoint = 2;
    object.m_Style.m_nFontSize = 8;
    object.StoreBreakpointData();
    EXPECT_EQ(object.m_BreakpointData, (std::map<std::u16string, std::u16string>{{u"-1", u"14"}, {u"2", u"8"}}));
}
