// The font size per breakpoint: loading it, and the rule written for one breakpoint.
#include "tests/output/OutputTestSupport.h"

#include "extension/CorvaneExtension.h"

#include <gtest/gtest.h>

namespace {

std::u16string Rule(const char16_t* pszPixels)
{
    return u"#$ID$\r\n{\r\n   font-size: " + std::u16string(pszPixels) + u"px;\r\n}\r\n";
}

}  // namespace

TEST(Breakpoints, RuleTakesTheStoredSizeOrTheCurrentOne)
{
    CCorvaneExtension object;
    object.m_BreakpointData = {{u"-1", u"10"}, {u"0", u"12"},  {u"1", u"8|9|x"}, {u"2", u"0"},
                               {u"3", u"abc"}, {u"4", u"7.5"}, {u"5", u""}};
    object.m_Style.m_nFontSize = 14;
    const std::pair<int32_t, const char16_t*> aCases[] = {
        {-1, u"13"}, {0, u"16"},  {1, u"11"},  // the stored sizes, the first field alone
        {2, u"19"},  {3, u"19"},  {5, u"19"},  // a size that reads 0 falls back to the current 14 points
        {4, u"9.3"},                           // "7.5" reads 7
        {6, u"19"},  {768, u"19"}};            // no entry
    for (auto [nBreakpoint, pszPixels] : aCases)
        EXPECT_EQ(object.GetBreakPointCSS(99, 99, nBreakpoint, 99), Rule(pszPixels)) << nBreakpoint;
    // Asking changes nothing.
    EXPECT_EQ(object.m_Style.m_nFontSize, 14);
    EXPECT_EQ(object.m_nBreakpoint, -1);
}

TEST(Breakpoints, LoadingSwitchesTheCurrentBreakpointAndItsSize)
{
    CCorvaneExtension object;
    object.m_BreakpointData = {{u"-1", u"10"}, {u"1", u"8|9"}, {u"2", u"x"}};

    object.LoadBreakpointData(1, 77);
    EXPECT_EQ(object.m_nBreakpoint, 1);
    EXPECT_EQ(object.m_Style.m_nFontSize, 8);

    object.LoadBreakpointData(3, 0);  // no entry: the size stays
    EXPECT_EQ(object.m_nBreakpoint, 3);
    EXPECT_EQ(object.m_Style.m_nFontSize, 8);

    object.LoadBreakpointData(2, 0);  // an entry that does not read as a number gives 0
    EXPECT_EQ(object.m_Style.m_nFontSize, 0);
}

TEST(Breakpoints, StoredSizesSurviveSwitchingBackAndForth)
{
    CCorvaneExtension object;
    object.LoadBreakpointData(0, 0);
    object.m_Style.m_nFontSize = 16;
    object.StoreBreakpointData();

    // Another breakpoint without an entry keeps the size; the first one restores its own.
    object.LoadBreakpointData(1, 0);
    EXPECT_EQ(object.m_Style.m_nFontSize, 16);
    object.m_Style.m_nFontSize = 9;
    object.StoreBreakpointData();
    object.LoadBreakpointData(0, 0);
    EXPECT_EQ(object.m_Style.m_nFontSize, 16);
    object.LoadBreakpointData(-1, 0);
    EXPECT_EQ(object.m_Style.m_nFontSize, 10);

    EXPECT_EQ(object.m_BreakpointData,
              (std::map<std::u16string, std::u16string>{{u"-1", u"10"}, {u"0", u"16"}, {u"1", u"9"}}));
    EXPECT_EQ(object.GetBreakPointCSS(0, 0, 1, 0), Rule(u"12"));
    // The general rules use the current size.
    EXPECT_EQ(CrLfLines(object.GetCSS())[6], u"   font-size: 13px;");
}
