// Texts shared between copies and packed by a load: each handle reads its own value whatever happens
// to the others, the tree they were loaded for or the archive; the sanitizer runs catch a text freed
// too early or never.
#include "model/MenuItem.h"
#include "platform/CompactString.h"
#include "tests/support/TestMenus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <string>

namespace {

std::vector<uint8_t> StoredBlock(const std::vector<CMenuItem>& items)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    std::vector<CMenuItem> copy = items;
    CMenuItem::SerializeList(ar, copy);
    ar.Flush();
    return bytes;
}

std::vector<CMenuItem> Loaded(const std::vector<uint8_t>& bytes)
{
    std::vector<CMenuItem> items;
    CArchive ar(bytes.data(), bytes.size());
    CMenuItem::SerializeList(ar, items);
    return items;
}

// Enough items that their texts fill several of the load's chunks, with a long text among them that
// gets a block of its own.
std::vector<CMenuItem> WideMenu()
{
    std::vector<CMenuItem> items;
    for (int n = 0; n < 3000; ++n) {
        std::u16string strCaption = u"Item " + std::u16string(1, static_cast<char16_t>(u'A' + n % 26));
        items.push_back(MakeItem(strCaption.c_str(), u"page.html", u"", u"", {MakeItem(u"Child", u"c.html")}));
    }
    items[1500].m_strText = std::u16string(200000, u'x');
    items[1501].m_strText = std::u16string(8191, u'y');  // the longest text a chunk takes
    items[1502].m_strText = std::u16string(8192, u'z');
    return items;
}

}  // namespace

TEST(CompactString, ACopySharesUntilOneSideChanges)
{
    CCompactString strFirst(u"Products");
    CCompactString strSecond = strFirst;
    EXPECT_EQ(strFirst.View().data(), strSecond.View().data());
    strSecond = u"Shoes";
    EXPECT_EQ(strFirst, u"Products");
    EXPECT_EQ(strSecond, u"Shoes");

    // Assigning a text its own characters, or itself, keeps its value.
    strFirst = strFirst.View();
    EXPECT_EQ(strFirst, u"Products");
    strFirst = *&strFirst;
    EXPECT_EQ(strFirst, u"Products");
}

TEST(CompactString, ATextTakenFromALoadedTreeOutlivesTheTreeAndTheArchive)
{
    const std::vector<uint8_t> block = StoredBlock(WideMenu());
    CCompactString strCaption;
    CCompactString strLong;
    std::u16string strLink;
    {
        const std::vector<CMenuItem> items = Loaded(block);
        strCaption = items[2999].m_strText;
        strLong = items[1500].m_strText;
        strLink = items[7].m_Children[0].m_strURL.ToString();
    }
    EXPECT_EQ(strCaption, u"Item J");
    EXPECT_EQ(strLong.size(), 200000u);
    EXPECT_EQ(strLink, u"c.html");
}

// The store copies loaded texts in whole blocks, reading past each text; short texts fill every
// chunk to within a block of its end, so that a chunk without room past its last text shows under
// the sanitizers, and a wrong copy in the bytes.
TEST(CompactString, LoadedTextsStoreByteForByteUpToTheEndOfTheirChunks)
{
    const std::vector<uint8_t> block = StoredBlock(WideMenu());
    EXPECT_EQ(StoredBlock(Loaded(block)), block);
}

TEST(CompactString, ALoadedTreeEditedCopiedAndFreedInEveryOrderKeepsEachValue)
{
    const std::vector<CMenuItem> expected = WideMenu();
    const std::vector<uint8_t> block = StoredBlock(expected);
    // Three holders: the loaded tree, a copy of it, and one edited copy; every order of freeing them.
    std::array<int, 3> order = {0, 1, 2};
    do {
        std::array<std::unique_ptr<std::vector<CMenuItem>>, 3> trees;
        trees[0] = std::make_unique<std::vector<CMenuItem>>(Loaded(block));
        trees[1] = std::make_unique<std::vector<CMenuItem>>(*trees[0]);
        trees[2] = std::make_unique<std::vector<CMenuItem>>(*trees[1]);
        (*trees[2])[0].m_strText = u"Edited";
        (*trees[2])[0].m_Children[0].m_strURL = (*trees[2])[1].m_strText;
        for (int nFreed : order) {
            trees[nFreed].reset();
            for (int n = 0; n < 3; ++n) {
                if (!trees[n])
                    continue;
                const std::vector<CMenuItem>& items = *trees[n];
                EXPECT_EQ(items[0].m_strText, n == 2 ? u"Edited" : expected[0].m_strText.View());
                EXPECT_EQ(items[0].m_Children[0].m_strURL, n == 2 ? u"Item B" : u"c.html");
                EXPECT_EQ(items[2999].m_strText, expected[2999].m_strText);
                for (size_t nLong : {1500, 1501, 1502})
                    EXPECT_EQ(items[nLong].m_strText, expected[nLong].m_strText);
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}
