// The link numbering follows every change of the object's tree. Each case numbers the tree first, so
// that a change which kept the old numbering would hand out items that no longer exist (the
// sanitizer build reports the read of freed memory).
#include "extension/CorvaneExtension.h"
#include "tests/support/StoredBytes.h"
#include "tests/support/TestMenus.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::vector<CMenuItem> TwoItems()
{
    return {MakeItem(u"First", u"first.html"), MakeItem(u"Second", u"second.html")};
}

}  // namespace

TEST(ItemTree, NumberingFollowsEveryChangeOfTheTree)
{
    CCorvaneExtension twoItems;
    twoItems.SetMenuItems(TwoItems());
    // Stored once up front; the reload case below captures it by reference and reads it back into
    // another object.
    const std::vector<uint8_t> twoItemBlock = StoredBytes(twoItems);

    struct CCase {
        const char* pszChange;
        std::function<void(CCorvaneExtension&)> change;
        // The size of this list is also the expected item count, so items without a link need an
        // empty string here.
        std::vector<std::u16string> links;  // of every item, in numbering order
    };
    const CCase aCases[] = {
        {"a replacement of the whole tree",
         [](CCorvaneExtension& object) { object.SetMenuItems(TwoItems()); },
         {u"first.html", u"second.html"}},
        {"a replacement by an empty tree", [](CCorvaneExtension& object) { object.SetMenuItems({}); }, {}},
        {"a reload",
         [&](CCorvaneExtension& object) {
             CArchive ar{std::span<const uint8_t>(twoItemBlock)};
             object.Serialize(ar);
         },
         {u"first.html", u"second.html"}},
        {"the defaults, which append the sample menu",
         [](CCorvaneExtension& object) {
             object.SetMenuItems(TwoItems());
             // Numbers the two items just set, so that SetDefaults has a current numbering to make
             // invalid. Without this call the numbering might not be built until after the append.
             object.GetURLCount();
             object.SetDefaults();
         },
         [] {
             // The two items set before plus the 32 of the sample menu, whose links are all empty.
             std::vector<std::u16string> links(34);
             links[0] = u"first.html";
             links[1] = u"second.html";
             return links;
         }()},
    };
    for (const CCase& c : aCases) {
        CCorvaneExtension object;
        ASSERT_EQ(object.GetURLCount(), 32);
        c.change(object);
        ASSERT_EQ(object.GetURLCount(), static_cast<int32_t>(c.links.size())) << c.pszChange;
        // Runs one past the last item on purpose: that number must give an empty link, even when
        // the new tree is shorter than the old.
        for (size_t n = 0; n <= c.links.size(); ++n)
            EXPECT_EQ(object.GetURL(static_cast<int32_t>(n)), n < c.links.size() ? c.links[n] : u"")
                << c.pszChange << ", item " << n;
        // Writing goes by the numbering too. With the empty tree, number 1 does not exist and the
        // call must change nothing.
        object.SetURL(1, u"changed.html");
        EXPECT_EQ(object.GetURL(1), c.links.size() > 1 ? u"changed.html" : u"") << c.pszChange;
    }
}

TEST(ItemTree, ReplacementIsADeepCopyOfItsOwn)
{
    std::vector<CMenuItem> items = {MakeItem(u"Blog", u"", u"", u"", {MakeItem(u"Design", u"design.html")})};
    CCorvaneExtension object;
    object.SetMenuItems(items);
    // Changes the caller's list after it was handed over. The object must still have both items,
    // so it cannot share children with that list.
    items[0].m_Children.clear();
    EXPECT_EQ(object.GetURLCount(), 2);
    EXPECT_EQ(object.GetURL(1), u"design.html");
    EXPECT_EQ(object.GetMenuItems()[0].m_Children.size(), 1u);
}
