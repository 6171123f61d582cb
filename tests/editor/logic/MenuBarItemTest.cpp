// The menu clipboard's bytes: a count and the clipboard records, and what a reader refuses.
#include "editor/logic/MenuBarItem.h"

#include <gtest/gtest.h>

namespace {

// Fills each string with a value derived from the caption or fixed, so that a swapped or dropped
// field shows: "A" gives "./A.html" and "A name". The item is marked collapsed on purpose, because
// pasted items must come back expanded.
CMenuItem Item(const char16_t* pszText, std::vector<CMenuItem> children = {})
{
    CMenuItem item;
    item.m_strText = pszText;
    item.m_strURL = std::u16string(u"./") + pszText + u".html";
    item.m_strTarget = u"_blank";
    item.m_strIcon = u"star";
    item.m_strName = std::u16string(pszText) + u" name";
    item.m_bExpanded = 0;
    item.m_Children = std::move(children);
    return item;
}

// Writes the stream by hand, one record inside the other, so the depth can exceed what the normal
// writer is meant to produce. Each record is five empty strings and a child count of 1, or 0 for
// the last; a depth of 2 gives count 1, strings, 1, strings, 0.
std::vector<uint8_t> Chain(size_t nDepth)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    ar.WriteCount(1);
    for (size_t i = 0; i < nDepth; ++i) {
        for (int s = 0; s < 5; ++s)
            ar.WriteString(u"");
        ar.WriteCount(i + 1 < nDepth ? 1 : 0);
    }
    // Flushed before the return, so the caller gets the whole stream.
    ar.Flush();
    return bytes;
}

}  // namespace

TEST(MenuClipboardData, ARecordIsFiveStringsAndItsChildrenWithoutAnExpandedFlag)
{
    CMenuItem item;
    item.m_strText = u"A";
    item.m_bExpanded = 0;
    const std::vector<uint8_t> bytes = StoreClipboardItems(ToClipboardItems({item}));
    // Spelled out byte by byte and not produced by the code under test: a change made to the
    // writer and reader alike would pass a round trip but fail here.
    const std::vector<uint8_t> expected = {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'A',  0x00,  //
                                           0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0xFF,
                                           0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0x00, 0x00};
    EXPECT_EQ(bytes, expected);
    // An empty menu still stores its count.
    EXPECT_EQ(StoreClipboardItems({}), (std::vector<uint8_t>{0x00, 0x00}));
}

TEST(MenuClipboardData, AMenuComesBackWithEveryStringAtEveryDepthAndExpanded)
{
    const std::vector<CMenuItem> menu = {Item(u"A", {Item(u"A1", {Item(u"A1a")})}), Item(u"B")};
    std::vector<uint8_t> bytes = StoreClipboardItems(ToClipboardItems(menu));
    bytes.push_back(0x7F);  // bytes after the last record are not read

    std::vector<CMenuBarItem> loaded;
    LoadClipboardItems(bytes, loaded);
    const std::vector<CMenuItem> pasted = ToMenuItems(loaded);
    ASSERT_EQ(pasted.size(), 2u);
    // at() throws if a level was lost, so the test fails there and does not read past the end.
    const CMenuItem& deepest = pasted[0].m_Children.at(0).m_Children.at(0);
    EXPECT_EQ(deepest.m_strText, u"A1a");
    EXPECT_EQ(deepest.m_strURL, u"./A1a.html");
    EXPECT_EQ(deepest.m_strTarget, u"_blank");
    EXPECT_EQ(deepest.m_strIcon, u"star");
    EXPECT_EQ(deepest.m_strName, u"A1a name");
    // Item stored 0 here; the 1 comes from the reader, as the clipboard record has no such flag.
    EXPECT_EQ(deepest.m_bExpanded, 1);
    EXPECT_EQ(pasted[0].m_bExpanded, 1);
    EXPECT_EQ(pasted[1].m_strText, u"B");
}

TEST(MenuClipboardData, ReadsTheOlderEightBitStrings)
{
    const std::vector<uint8_t> bytes = {0x01, 0x00, 0x03, 'C', 'a', 0xE9, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::vector<CMenuBarItem> loaded;
    LoadClipboardItems(bytes, loaded);
    ASSERT_EQ(loaded.size(), 1u);
    // The byte 0xE9 must become the character with that same number.
    EXPECT_EQ(loaded[0].m_strText, u"Ca\u00E9");
}

TEST(MenuClipboardData, DamagedBytesAreRefusedAndLeaveNothing)
{
    const std::vector<uint8_t> whole = StoreClipboardItems(ToClipboardItems({Item(u"A", {Item(u"B")}), Item(u"C")}));
    // Cuts the stream at every length short of the whole, so the end falls inside counts, strings
    // and child lists in turn.
    for (size_t nKeep = 0; nKeep < whole.size(); ++nKeep) {
        std::vector<CMenuBarItem> loaded;
        EXPECT_THROW(LoadClipboardItems(std::span(whole).first(nKeep), loaded), CArchiveException) << nKeep;
        // Must hold even when the cut comes after a complete first record: the reader may not hand
        // over what it had read so far.
        EXPECT_TRUE(loaded.empty()) << nKeep;
    }

    // Counts far beyond what the bytes hold, top-level and nested, fail before any allocation.
    const std::vector<std::vector<uint8_t>> hostile = {
        {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00},
        {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
    };
    for (const std::vector<uint8_t>& bytes : hostile) {
        std::vector<CMenuBarItem> loaded;
        // Written as a try block because the cause has to be checked too: badCount shows that the
        // count itself was refused.
        try {
            LoadClipboardItems(bytes, loaded);
            ADD_FAILURE() << "hostile count accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badCount);
        }
        EXPECT_TRUE(loaded.empty());
    }
}

TEST(MenuClipboardData, NestsAsDeepAsAProjectAndNoDeeper)
{
    std::vector<CMenuBarItem> loaded;
    // The limit itself is still accepted, which pins the boundary from both sides together with
    // the block below.
    LoadClipboardItems(Chain(g_nMaxMenuDepth), loaded);
    EXPECT_EQ(loaded.size(), 1u);

    // The successful load left a record in the list; it is removed so that the final check speaks
    // for the failed load alone.
    loaded.clear();
    try {
        LoadClipboardItems(Chain(g_nMaxMenuDepth + 1), loaded);
        ADD_FAILURE() << "a record nested too deep was accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badCount);
        // The message has to contain this number, which is written out here and not taken from
        // g_nMaxMenuDepth.
        EXPECT_NE(std::string(e.what()).find("1000"), std::string::npos);
    }
    EXPECT_TRUE(loaded.empty());
}
