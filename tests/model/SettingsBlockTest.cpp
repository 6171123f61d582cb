// vantra reads settings blocks through the block format's plain records, since no slot hands captions
// or style back; that reading must see every field where the module stores it and refuse what the
// module refuses. Linked into the unit tests, which hold the module's object, so that the two
// readings are compared in the normal run.
#include "extension/CorvaneExtension.h"
#include "model/SettingsBlock.h"
#include "tests/output/OutputTestSupport.h"
#include "tests/output/RichMenu.h"
#include "tests/support/StoredBytes.h"
#include "tests/support/TestMenus.h"

#include <gtest/gtest.h>

namespace {

void AppendPreOrder(const std::vector<CMenuItem>& items, int nDepth, std::vector<CItemRecord>& out)
{
    for (const CMenuItem& item : items) {
        CItemRecord& flat = out.emplace_back();
        flat.m_nDepth = nDepth;
        flat.m_strText = item.m_strText.ToString();
        flat.m_strURL = item.m_strURL.ToString();
        flat.m_strTarget = item.m_strTarget.ToString();
        flat.m_strIcon = item.m_strIcon.ToString();
        flat.m_strName = item.m_strName.ToString();
        flat.m_bExpanded = item.m_bExpanded;
        AppendPreOrder(item.m_Children, nDepth + 1, out);
    }
}

// What the host read of the block, field by field against the object that the module loaded from it.
void ExpectHostReadsAsTheModule(const std::vector<uint8_t>& block)
{
    CCorvaneExtension object;
    object.m_BreakpointData.clear();
    CArchive ar(block.data(), block.size());
    object.Serialize(ar);
    ASSERT_EQ(ar.GetRemaining(), 0u);
    const CBlockSettings read = ReadSettingsBlock(block);

    EXPECT_EQ(read.m_nVersion, 101);
    EXPECT_EQ(read.m_nID, object.m_nID);
    std::vector<CItemRecord> items;
    AppendPreOrder(object.GetMenuItems(), 0, items);
    ASSERT_EQ(read.m_Items.size(), items.size());
    for (size_t n = 0; n < items.size(); ++n) {
        const CItemRecord& expected = items[n];
        const CItemRecord& actual = read.m_Items[n];
        EXPECT_EQ(actual.m_nDepth, expected.m_nDepth) << n;
        EXPECT_EQ(actual.m_strText, expected.m_strText) << n;
        EXPECT_EQ(actual.m_strURL, expected.m_strURL) << n;
        EXPECT_EQ(actual.m_strTarget, expected.m_strTarget) << n;
        EXPECT_EQ(actual.m_strIcon, expected.m_strIcon) << n;
        EXPECT_EQ(actual.m_strName, expected.m_strName) << n;
        EXPECT_EQ(actual.m_bExpanded, expected.m_bExpanded) << n;
    }
    EXPECT_EQ(read.m_Style, object.m_Style);
    EXPECT_EQ(read.m_Reserved, object.m_Reserved);
    const std::map<std::u16string, std::u16string> breakpoints(read.m_Breakpoints.begin(), read.m_Breakpoints.end());
    EXPECT_EQ(breakpoints, object.m_BreakpointData);
}

TEST(SettingsBlock, HostReadsTheRichFixtureAsTheModuleDoes)
{
    const std::string strBlock = ReadText(OutputTestData("rich-menu.block"));
    ASSERT_FALSE(strBlock.empty());
    ExpectHostReadsAsTheModule(std::vector<uint8_t>(strBlock.begin(), strBlock.end()));
}

TEST(SettingsBlock, HostReadsEveryChangedFieldWhereTheModuleStoresIt)
{
    CCorvaneExtension object;
    EditEveryField(object);
    const std::vector<uint8_t> block = StoredBytes(object);
    ExpectHostReadsAsTheModule(block);
    // The edits reached the block, so the comparison above saw them rather than defaults.
    const CBlockSettings read = ReadSettingsBlock(block);
    EXPECT_EQ(read.m_Style.m_strBackText, u"zurück");
    EXPECT_EQ(read.m_Style.m_nPaddingBottom, 2147483647);
    EXPECT_EQ(read.m_Items[2].m_bExpanded, 0);
}

TEST(SettingsBlock, HostReadsANewObjectAndAnEmptyMenu)
{
    CCorvaneExtension object;
    ExpectHostReadsAsTheModule(StoredBytes(object));
    object.SetMenuItems({});
    object.m_BreakpointData.clear();
    ExpectHostReadsAsTheModule(StoredBytes(object));
}

// A block whose items nest one level deeper than a menu may, with the version and identifier first.
std::vector<uint8_t> BlockNestedBeyondTheLimit()
{
    std::vector<uint8_t> block;
    CArchive ar(block);
    ar << g_nSettingsVersion << int32_t{0};
    for (int nLevel = 0; nLevel <= g_nMaxMenuDepth; ++nLevel) {
        ar.WriteCount(1);
        for (int n = 0; n < 5; ++n)
            ar.WriteString(u"");
        ar << int32_t{1};
    }
    ar.WriteCount(0);
    ar.Flush();
    return block;
}

TEST(SettingsBlock, HostRefusesTheNestingThatTheModuleRefuses)
{
    const std::vector<uint8_t> block = BlockNestedBeyondTheLimit();
    CCorvaneExtension object;
    CArchive ar(block.data(), block.size());
    EXPECT_THROW(object.Serialize(ar), CArchiveException);
    try {
        ReadSettingsBlock(block);
        FAIL() << "a block nesting deeper than a menu may must be refused";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badCount);
        EXPECT_NE(std::string(e.what()).find("nest deeper than 1000 levels"), std::string::npos) << e.what();
    }
}

}  // namespace
