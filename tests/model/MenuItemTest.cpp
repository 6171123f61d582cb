#include "model/MenuItem.h"
#include "model/MenuItemIndex.h"
#include "tests/support/StoredBytes.h"
#include "tests/support/TestMenus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>

namespace {

// A block of nested single-child records, nDepth levels deep, optionally cut after nKeep bytes.
std::vector<uint8_t> DeepRecords(size_t nDepth)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    for (size_t i = 0; i < nDepth; ++i) {
        for (int s = 0; s < 5; ++s)
            ar.WriteString(u"");
        ar << int32_t{1};
        ar.WriteCount(i + 1 < nDepth ? 1 : 0);
    }
    ar.Flush();
    return bytes;
}

// A text of nLength characters, none of them alike in a row, so that a misplaced copy shows.
std::u16string Text(size_t nLength, char16_t chFirst)
{
    std::u16string strText(nLength, u'a');
    for (size_t i = 0; i < nLength; ++i)
        strText[i] = static_cast<char16_t>(chFirst + i % 23);
    return strText;
}

// Items whose texts take every length where the copy of a text or its string form changes, each
// length in every field, with a child now and then.
std::vector<CMenuItem> ItemsOfEveryTextLength()
{
    const size_t aLengths[] = {0, 1, 2, 7, 8, 15, 16, 31, 32, 33, 63, 64, 65, 127, 128, 129, 254, 255, 256, 8191, 8192};
    const size_t nLengths = std::size(aLengths);
    std::vector<CMenuItem> items;
    for (size_t i = 0; i < nLengths; ++i) {
        CMenuItem& item = items.emplace_back();
        CCompactString* aFields[] = {&item.m_strText, &item.m_strURL, &item.m_strTarget, &item.m_strIcon,
                                     &item.m_strName};
        for (size_t f = 0; f < std::size(aFields); ++f)
            *aFields[f] = Text(aLengths[(i + f * 3) % nLengths], static_cast<char16_t>(u'A' + f * 7));
        item.m_bExpanded = static_cast<int32_t>(i % 2);
        if (i % 4 == 0)
            item.m_Children.push_back(MakeItem(u"Child", u"c.html"));
    }
    return items;
}

// The bytes of a list with every field written in turn through the archive's own field writers.
void WriteFieldByField(CArchive& ar, const std::vector<CMenuItem>& items)
{
    ar.WriteCount(items.size());
    for (const CMenuItem& item : items) {
        for (const CCompactString* pText :
             {&item.m_strText, &item.m_strURL, &item.m_strTarget, &item.m_strIcon, &item.m_strName})
            ar.WriteString(pText->View());
        ar << item.m_bExpanded;
        WriteFieldByField(ar, item.m_Children);
    }
}

}  // namespace

// A record goes into the archive in one piece, loaded texts copied in whole blocks: the bytes are
// those of each field written in turn, for texts set one by one or loaded together, into a new
// buffer, a reused one of the block's size (which does not move for it) and a file.
TEST(MenuItem, StoredListsHoldExactlyTheFieldsWrittenInTurn)
{
    std::vector<CMenuItem> items = ItemsOfEveryTextLength();
    std::vector<uint8_t> expected;
    {
        CArchive ar(expected);
        WriteFieldByField(ar, items);
    }
    auto store = [](std::vector<CMenuItem>& list, std::vector<uint8_t>& bytes) {
        CArchive ar(bytes);
        CMenuItem::SerializeList(ar, list);
        ar.Flush();
    };
    std::vector<uint8_t> stored;
    store(items, stored);
    EXPECT_EQ(stored, expected);

    std::vector<CMenuItem> loaded;
    CArchive in{std::span<const uint8_t>(expected)};
    CMenuItem::SerializeList(in, loaded);
    std::vector<uint8_t> reused(expected.size());
    reused.clear();
    const uint8_t* pData = reused.data();
    store(loaded, reused);
    EXPECT_EQ(reused, expected);
    EXPECT_EQ(reused.data(), pData);

    std::FILE* pFile = std::tmpfile();
    ASSERT_NE(pFile, nullptr);
    {
        CArchive ar(pFile, CArchive::store);
        CMenuItem::SerializeList(ar, loaded);
    }
    std::vector<uint8_t> fromFile(expected.size() + 1);
    std::rewind(pFile);
    fromFile.resize(std::fread(fromFile.data(), 1, fromFile.size(), pFile));
    std::fclose(pFile);
    EXPECT_EQ(fromFile, expected);
}

TEST(MenuItem, CopiesAreDeep)
{
    CMenuItem source =
        MakeItem(u"Blog", u"", u"", u"", {MakeItem(u"Design", u"", u"", u"", {MakeItem(u"Sub")}), MakeItem(u"HTML")});
    source.m_strURL = u"blog.html";
    source.m_bExpanded = 0;

    CMenuItem copy(source);
    copy.m_Children[0].m_strText = u"Changed";
    copy.m_Children[0].m_Children.clear();
    copy.m_Children.push_back(MakeItem(u"Extra"));
    EXPECT_EQ(source.m_Children.size(), 2u);
    EXPECT_EQ(source.m_Children[0].m_strText, u"Design");
    EXPECT_EQ(source.m_Children[0].m_Children.size(), 1u);

    CMenuItem target = MakeItem(u"Old", u"", u"", u"", {MakeItem(u"a"), MakeItem(u"b"), MakeItem(u"c")});
    target = source;
    EXPECT_EQ(target.m_strURL, u"blog.html");
    EXPECT_EQ(target.m_bExpanded, 0);
    ASSERT_EQ(target.m_Children.size(), 2u);
    EXPECT_EQ(target.m_Children[0].m_Children[0].m_strText, u"Sub");

    CMenuItem& alias = target;
    target = alias;
    EXPECT_EQ(target.m_strText, u"Blog");
    EXPECT_EQ(target.m_Children.size(), 2u);
}

TEST(MenuItem, RecordRoundTripsEveryField)
{
    CMenuItem item = MakeItem(u"Über uns", u"", u"", u"", {MakeItem(u"Leaf")});
    item.m_strURL = u"file://C:\\Docs\\a.pdf";
    item.m_strTarget = u"_blank";
    item.m_strIcon = u"star";
    item.m_strName = u"Über uns";
    item.m_bExpanded = 0;
    const std::vector<uint8_t> bytes = StoredBytes(item);
    // A leaf's record ends with a count of 0 children.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[bytes.size() - 2], 0);
    EXPECT_EQ(bytes[bytes.size() - 1], 0);

    // Loading into an item with children of its own reuses and trims them.
    CMenuItem loaded = MakeItem(u"x", u"", u"", u"", {MakeItem(u"1"), MakeItem(u"2"), MakeItem(u"3")});
    CArchive ar{std::span<const uint8_t>(bytes)};
    loaded.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    EXPECT_EQ(StoredBytes(loaded), bytes);
    EXPECT_EQ(loaded.m_strIcon, u"star");
    EXPECT_EQ(loaded.m_bExpanded, 0);
    ASSERT_EQ(loaded.m_Children.size(), 1u);
    EXPECT_EQ(loaded.m_Children[0].m_strText, u"Leaf");
}

TEST(MenuItem, NestingBeyondTheLimitIsRefused)
{
    // As deep as allowed loads; one more level, whole or cut off, raises at the limit.
    const std::vector<uint8_t> deepest = DeepRecords(g_nMaxMenuDepth);
    CMenuItem item;
    CArchive ar{std::span<const uint8_t>(deepest)};
    item.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);

    const size_t nRecordBytes = deepest.size() / g_nMaxMenuDepth;
    for (size_t nDepth : {size_t(g_nMaxMenuDepth) + 1, size_t(1000000)}) {
        std::vector<uint8_t> bytes = DeepRecords(nDepth);
        // Whole, and cut off somewhere past the record that crosses the limit.
        for (size_t nKeep : {bytes.size(), deepest.size() + nRecordBytes / 2, bytes.size() / 2}) {
            if (nKeep <= deepest.size())
                continue;
            CMenuItem deep;
            CArchive in{std::span<const uint8_t>(bytes.data(), nKeep)};
            try {
                deep.Serialize(in);
                FAIL() << "a tree deeper than the limit must be refused";
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::badCount);
                EXPECT_NE(std::string(e.what()).find("nest deeper"), std::string::npos);
            }
        }
    }
}

TEST(MenuItem, ImpossibleChildCountFailsBeforeAllocating)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    for (int s = 0; s < 5; ++s)
        ar.WriteString(u"");
    ar << int32_t{1};
    ar.WriteCount(4000000000u);
    ar.Flush();
    CMenuItem item;
    CArchive in{std::span<const uint8_t>(bytes)};
    EXPECT_THROW(item.Serialize(in), CArchiveException);
    EXPECT_TRUE(item.m_Children.empty());
}

TEST(MenuItemIndex, NumbersInPreOrderAndFollowsInvalidation)
{
    std::vector<CMenuItem> items = {MakeItem(u"A", u"", u"", u"",
                                             {MakeItem(u"A1", u"", u"", u"", {MakeItem(u"A1a")}), MakeItem(u"A2")}),
                                    MakeItem(u"B")};
    CMenuItemIndex index;
    EXPECT_EQ(index.Count(items), 5);
    const char16_t* aExpected[] = {u"A", u"A1", u"A1a", u"A2", u"B"};
    for (int32_t n = 0; n < 5; ++n)
        EXPECT_EQ(index.Find(items, n)->m_strText, aExpected[n]);
    EXPECT_EQ(index.Find(items, -1), nullptr);
    EXPECT_EQ(index.Find(items, 5), nullptr);

    items.erase(items.begin());
    index.Invalidate();
    EXPECT_EQ(index.Count(items), 1);
    EXPECT_EQ(index.Find(items, 0)->m_strText, u"B");
}
