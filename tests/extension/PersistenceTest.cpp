/*
 * Checks the block that Serialize writes and reads: its first and last bytes, a full round trip,
 * blocks of other versions, and blocks cut short. Most tests store an object to bytes, sometimes
 * alter them, and load them into a second object whose fields are then compared. The breakpoint
 * map comes last in the block, which lets a helper replace it without touching the rest.
 */
#include "extension/CorvaneExtension.h"
#include "tests/support/StoredBytes.h"
#include "tests/support/TestMenus.h"

#include <gtest/gtest.h>

namespace {

// Loads a block that is expected to be valid. Leftover bytes count as a failure, since they mean
// that reading and writing disagree about the layout.
void Load(CCorvaneExtension& object, const std::vector<uint8_t>& bytes)
{
    CArchive ar{std::span<const uint8_t>(bytes)};
    object.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

// The block of a new object with the version and the breakpoint map replaced as given.
std::vector<uint8_t> BlockWith(int32_t nVersion, const std::vector<std::pair<std::u16string, std::u16string>>& map)
{
    CCorvaneExtension object;
    std::vector<uint8_t> bytes = StoredBytes(object);
    // Writes the default map separately to learn how many bytes it takes, so that exactly this
    // tail can be cut off the block.
    const std::vector<uint8_t> mapBytes = [&] {
        std::vector<uint8_t> tail;
        CArchive ar(tail);
        ar.WriteCount(1);
        ar.WriteString(u"-1");
        ar.WriteString(u"10");
        ar.Flush();
        return tail;
    }();
    bytes.resize(bytes.size() - mapBytes.size());
    // A storing archive on a vector that already has content adds to its end, so the new map lands
    // where the old one was.
    CArchive ar(bytes);
    // Version 100 and below get no map at all, not even a count of 0.
    if (nVersion > 100) {
        ar.WriteCount(map.size());
        for (const auto& [strKey, strValue] : map) {
            ar.WriteString(strKey);
            ar.WriteString(strValue);
        }
    }
    ar.Flush();
    // The version is the first four bytes, lowest byte first: 7000 is 0x1B58 and becomes 58 1B 00
    // 00.
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(nVersion >> (8 * i));
    return bytes;
}

}  // namespace

TEST(Persistence, NewObjectBlockLayout)
{
    CCorvaneExtension object;
    const std::vector<uint8_t> bytes = StoredBytes(object);
    const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 10);
    // The version 101 is 0x65 in four bytes. The last two bytes are the count of top-level items,
    // 4: Home, Blog, Work and About.
    EXPECT_EQ(head, (std::vector<uint8_t>{0x65, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x00}));
    // The block ends with the one breakpoint entry "-1" = "10".
    const std::vector<uint8_t> tail(bytes.end() - 18, bytes.end());
    // A two-byte count of 1, then for each string the bytes FF FE FF, its length in characters and
    // two bytes per character: 2 + 8 + 8 = 18.
    EXPECT_EQ(tail, (std::vector<uint8_t>{0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x02, '-', 0, '1', 0, 0xFF, 0xFE, 0xFF, 0x02,
                                          '1', 0, '0', 0}));
}

TEST(Persistence, RoundTripKeepsEverySetting)
{
    CCorvaneExtension source;
    EditEveryField(source);
    const std::vector<uint8_t> bytes = StoredBytes(source);

    CCorvaneExtension loaded;
    Load(loaded, bytes);
    // Storing again must give the same bytes, but a field left out of both storing and loading
    // would slip through. The checks of single values below are there for that.
    EXPECT_EQ(StoredBytes(loaded), bytes);
    EXPECT_EQ(loaded.m_Style, EditedStyle());
    EXPECT_EQ(loaded.m_Reserved.m_nReserved2, 99);
    EXPECT_EQ(loaded.m_Reserved.m_crReserved, 0xABCDEFu);
    EXPECT_EQ(loaded.m_BreakpointData.at(u"768"), u"8|x");
    EXPECT_EQ(loaded.GetMenuItems()[1].m_Children[0].m_bExpanded, 0);
    EXPECT_EQ(loaded.GetMenuItems()[1].m_Children[0].m_strName, u"Design ✓");
    EXPECT_EQ(loaded.GetURLCount(), 32);
    EXPECT_EQ(loaded.GetURL(0), u"file:///home/user/Datei mit Ümlaut.pdf");
}

TEST(Persistence, BreakpointEntriesMergeIntoTheMap)
{
    // A version-100 block carries no map: the object keeps its entries.
    CCorvaneExtension older;
    older.m_BreakpointData[u"5"] = u"20";
    Load(older, BlockWith(100, {}));
    EXPECT_EQ(older.m_BreakpointData, (std::map<std::u16string, std::u16string>{{u"-1", u"10"}, {u"5", u"20"}}));

    // Stored keys replace equal keys; other entries stay.
    CCorvaneExtension newer;
    newer.m_BreakpointData[u"5"] = u"20";
    Load(newer, BlockWith(101, {{u"5", u"9"}, {u"480", u"8"}}));
    EXPECT_EQ(newer.m_BreakpointData,
              (std::map<std::u16string, std::u16string>{{u"-1", u"10"}, {u"480", u"8"}, {u"5", u"9"}}));

    // Any version above 100 reads the map; the version is not validated.
    CCorvaneExtension future;
    Load(future, BlockWith(7000, {{u"1", u"11"}}));
    EXPECT_EQ(future.m_BreakpointData.at(u"1"), u"11");
}

TEST(Persistence, EveryTruncationRaisesTheArchiveError)
{
    CCorvaneExtension source;
    source.SetURL(0, u"index.html");
    const std::vector<uint8_t> bytes = StoredBytes(source);
    // Stops before the full length, which would load without an error.
    for (size_t nKeep = 0; nKeep < bytes.size(); ++nKeep) {
        CCorvaneExtension object;
        CArchive ar{std::span<const uint8_t>(bytes.data(), nKeep)};
        EXPECT_THROW(object.Serialize(ar), CArchiveException) << nKeep;
        // What was read stays usable: the numbering covers exactly the items loaded.
        const int32_t nCount = object.GetURLCount();
        // The count is one past the last number, so this lookup must find nothing, however many
        // items were read before the cut.
        EXPECT_EQ(object.GetURL(nCount), u"");
    }
}

TEST(Persistence, FieldsAfterAnErrorKeepTheirValues)
{
    CCorvaneExtension source;
    const std::vector<uint8_t> bytes = StoredBytes(source);
    CCorvaneExtension object;
    // Differs from the default "back", which is also what the block contains, so an overwrite or a
    // reset would show.
    object.m_Style.m_strBackText = u"kept";
    // Cut inside the item list: the back text, far behind, is never reached.
    CArchive ar{std::span<const uint8_t>(bytes.data(), 40)};
    EXPECT_THROW(object.Serialize(ar), CArchiveException);
    EXPECT_EQ(object.m_Style.m_strBackText, u"kept");
}
