// The menu's style rules: the whole default text, and the settings that enter it.
#include "tests/output/OutputTestSupport.h"

#include "extension/CorvaneExtension.h"
#include "output/StyleSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// Compares whole lines, so the three leading spaces and the closing semicolon must match too. It
// tells only that the line occurs somewhere: two rules with the same declaration cannot be told
// apart by it.
bool HasLine(const std::u16string& strCss, const std::u16string& strLine)
{
    const std::vector<std::u16string> lines = CrLfLines(strCss);
    return std::find(lines.begin(), lines.end(), strLine) != lines.end();
}

// Index 5 is the sixth line, which DefaultRulesAreTheSampleGolden ties to font-family. at() throws
// on a text that is too short, so the test fails there and does not read past the end.
std::u16string FontFamilyLine(const std::u16string& strCss)
{
    return CrLfLines(strCss).at(5);
}

}  // namespace

// The file comparison covers the whole text. The single lines after it fix the indices that the
// other tests use, so a line added to or taken from the rules has to be followed in all of them.
TEST(StyleSheet, DefaultRulesAreTheSampleGolden)
{
    CCorvaneExtension object;
    const std::u16string strCss = object.GetCSS();
    EXPECT_EQ(Utf8(strCss), ReadText(OutputTestData("sample.css")));
    const std::vector<std::u16string> lines = CrLfLines(strCss);
    // Asserted, not just expected, because the lines below index the vector without a bounds
    // check.
    ASSERT_EQ(lines.size(), 110u);
    EXPECT_EQ(lines[0], u".$ID$");
    EXPECT_EQ(lines[5], u"   font-family: Arial;");
    EXPECT_EQ(lines[6], u"   font-size: 13px;");
    EXPECT_EQ(lines[7], u"   font-weight: normal;");
    EXPECT_EQ(lines[8], u"   font-style: normal;");
    EXPECT_EQ(lines[14], u".$ID$ ul ");
    EXPECT_EQ(lines[16], u"   background-color: #424242;");
    EXPECT_EQ(lines[29], u"   padding: 15px 20px 15px 20px;");
    EXPECT_EQ(lines[30], u"   color: #FFFFFF;");
    EXPECT_EQ(lines[35], u"   color: #000000;");
    EXPECT_EQ(lines[36], u"   background-color: #A9A9A9;");
    EXPECT_EQ(lines[43], u".$ID$ li.vantra-back > a:hover");
    // With the default paddings of 15 and 15 and 13px text the arrow is 6 wide, so its top is (15
    // + 15 + 6 + 2) / 2 = 19.
    EXPECT_EQ(lines[51], u"   top: 19px;");
    EXPECT_EQ(lines[60], u"   content: \" \";");
    EXPECT_EQ(lines[88], u".vantra-menu.vantra-subview li,");
    EXPECT_EQ(lines[109], u"}");
}

TEST(StyleSheet, PointsToPixelsFollowsTheOfferedSizes)
{
    // A size between two offered ones takes the pixels of the larger: 17 gives 24 like 18, and 29
    // gives 43 like 32. Anything up to 6 gives 8, and anything above 96 falls back to 12 instead
    // of staying at 128. The result is text because 7 points give the fraction 9.3.
    const std::pair<int32_t, const char16_t*> aCases[] = {
        {INT_MIN, u"8"}, {0, u"8"},    {6, u"8"},    {7, u"9.3"},  {8, u"11"},  {9, u"12"},      {10, u"13"},
        {11, u"15"},     {12, u"16"},  {13, u"17"},  {14, u"19"},  {15, u"20"}, {16, u"21"},     {17, u"24"},
        {18, u"24"},     {19, u"27"},  {20, u"27"},  {22, u"29"},  {24, u"32"}, {26, u"35"},     {28, u"37"},
        {29, u"43"},     {32, u"43"},  {36, u"48"},  {40, u"53"},  {48, u"64"}, {56, u"75"},     {64, u"85"},
        {72, u"96"},     {80, u"107"}, {81, u"128"}, {96, u"128"}, {97, u"12"}, {INT_MAX, u"12"}};
    for (auto [nPoints, pszPixels] : aCases)
        EXPECT_EQ(Output::PointsToPixels(nPoints), pszPixels) << nPoints;
}

TEST(StyleSheet, ArrowFollowsTheFontSizeAndPaddings)
{
    // One row is the size and paddings put in, then the pixel text, A and T expected. For 7
    // points, 9.3 is cut to 9 and halved to 4, so T is (15 + 15 + 4 + 2) / 2 = 18. For 14 points
    // with a top padding of -20, 19 gives 9, and T is (0 + 0 + 9 + 2) / 2 = 5.
    struct Case {
        int32_t nPoints, nTop, nBottom;
        const char16_t* pszSize;
        int nArrow, nArrowTop;
    };
    // A is half the pixel size's integer part; T centres the arrow: (top + bottom + A + 2) / 2, of
    // the paddings as published (a negative one as 0).
    const Case aCases[] = {{10, 15, 15, u"13", 6, 19}, {7, 15, 15, u"9.3", 4, 18},  {6, 0, 0, u"8", 4, 3},
                           {96, 5, 6, u"128", 64, 38}, {200, 15, 15, u"12", 6, 19}, {14, -20, 0, u"19", 9, 5}};
    for (const Case& c : aCases) {
        CCorvaneExtension object;
        object.m_Style.m_nFontSize = c.nPoints;
        object.m_Style.m_nPaddingTop = c.nTop;
        object.m_Style.m_nPaddingBottom = c.nBottom;
        const std::vector<std::u16string> lines = CrLfLines(object.GetCSS());
        const std::u16string strA = FormatDecimal(c.nArrow);
        // The transparent borders above and below are 2 narrower than the coloured one, so 13px
        // text gives a 6px side between two of 4px.
        const std::u16string strSide = FormatDecimal(c.nArrow - 2);
        EXPECT_EQ(lines[6], u"   font-size: " + std::u16string(c.pszSize) + u"px;") << c.nPoints;
        EXPECT_EQ(lines[51], u"   top: " + FormatDecimal(c.nArrowTop) + u"px;") << c.nPoints;
        EXPECT_EQ(lines[55], u"   margin-left: " + strA + u"px;");
        EXPECT_EQ(lines[56], u"   border-left: " + strA + u"px solid #FFFFFF;");
        EXPECT_EQ(lines[57], u"   border-top: " + strSide + u"px solid transparent;");
        EXPECT_EQ(lines[58], u"   border-bottom: " + strSide + u"px solid transparent;");
        // The same A also sets this offset, so one font size moves six lines of the text together
        // with the arrow's top.
        EXPECT_EQ(lines[64], u"   left: " + strA + u"px;");
    }
}

// Signed overflow is undefined in C++, so the wrapped value expected here needs arithmetic that
// wraps by definition. Only the sum for the arrow wraps: the padding line still shows both numbers
// in full.
TEST(StyleSheet, ExtremePaddingsWrapLikeThirtyTwoBitArithmetic)
{
    CCorvaneExtension object;
    object.m_Style.m_nPaddingTop = INT_MAX;
    object.m_Style.m_nPaddingBottom = INT_MAX;
    const std::vector<std::u16string> lines = CrLfLines(object.GetCSS());
    // INT_MAX + INT_MAX + 6 + 2 wraps to 6, halved to 3.
    EXPECT_EQ(lines[51], u"   top: 3px;");
    EXPECT_EQ(lines[29], u"   padding: 2147483647px 20px 2147483647px 20px;");
}

TEST(StyleSheet, ANegativePaddingIsPublishedAsZeroAndKeepsTheOthers)
{
    struct Case {
        int32_t nTop, nRight, nBottom, nLeft;
        const char16_t* pszPadding;
    };
    // The order is that of CSS: top, right, bottom, left. Each side is limited by itself, so {15,
    // -5, 15, -30} keeps both 15s and clears the other two. INT_MIN is included because it has no
    // positive counterpart in 32 bits, and a zero still carries its px.
    const Case aCases[] = {{-1, 20, 15, 20, u"0px 20px 15px 20px"},
                           {15, -5, 15, -30, u"15px 0px 15px 0px"},
                           {INT_MIN, INT_MIN, INT_MIN, INT_MIN, u"0px 0px 0px 0px"},
                           {0, 0, 0, 0, u"0px 0px 0px 0px"}};
    for (const Case& c : aCases) {
        CCorvaneExtension object;
        object.m_Style.m_nPaddingTop = c.nTop;
        object.m_Style.m_nPaddingRight = c.nRight;
        object.m_Style.m_nPaddingBottom = c.nBottom;
        object.m_Style.m_nPaddingLeft = c.nLeft;
        EXPECT_EQ(CrLfLines(object.GetCSS())[29], u"   padding: " + std::u16string(c.pszPadding) + u";");
    }
}

TEST(StyleSheet, FontStyleGivesWeightAndStyle)
{
    // The values are not plain flags. Read as bits, 4 would be neither bold nor italic and -1
    // would be both, yet 4 is bold and -1 is normal in both respects.
    const std::tuple<int32_t, const char16_t*, const char16_t*> aCases[] = {
        {0, u"normal", u"normal"}, {1, u"normal", u"italic"}, {2, u"bold", u"normal"},
        {3, u"bold", u"italic"},   {4, u"bold", u"normal"},   {-1, u"normal", u"normal"}};
    for (auto [nStyle, pszWeight, pszStyle] : aCases) {
        CCorvaneExtension object;
        object.m_Style.m_nFontStyle = nStyle;
        const std::vector<std::u16string> lines = CrLfLines(object.GetCSS());
        EXPECT_EQ(lines[7], u"   font-weight: " + std::u16string(pszWeight) + u";") << nStyle;
        EXPECT_EQ(lines[8], u"   font-style: " + std::u16string(pszStyle) + u";") << nStyle;
    }
}

TEST(StyleSheet, ColoursAreWrittenRedGreenBlue)
{
    CCorvaneExtension object;
    // The lowest byte is red, so the bytes are written in the reverse of their order in the
    // number: 0x00563412 becomes #123456.
    object.m_Style.m_crText = 0x00563412;        // blue 56, green 34, red 12
    object.m_Style.m_crBackground = 0xFF000000;  // no colour: the top byte is not part of it
    object.m_Style.m_crTextHover = 0x000A0B0C;
    object.m_Style.m_crBackgroundHover = 0x00FFFFFE;
    const std::u16string strCss = object.GetCSS();
    // The four colours differ from each other, so a colour that lands in the wrong property shows
    // up even though HasLine ignores positions. The hover text colour is looked for in
    // border-left-color.
    EXPECT_TRUE(HasLine(strCss, u"   color: #123456;"));
    EXPECT_TRUE(HasLine(strCss, u"   background-color: #000000;"));
    EXPECT_TRUE(HasLine(strCss, u"   border-left-color: #0C0B0A;"));
    EXPECT_TRUE(HasLine(strCss, u"   background-color: #FEFFFF;"));
    EXPECT_EQ(Output::ColorToHex(0x00ABCDEF), u"#EFCDAB");
}

TEST(StyleSheet, OrdinaryFontNamesAreWrittenUnchanged)
{
    // Spaces, commas, hyphens, underscores, digits and letters outside ASCII all pass as they are.
    // The comma matters most, since escaping it would turn a list of fallback fonts into one name.
    for (const char16_t* pszName : {u"Arial", u"Times New Roman", u"Segoe UI Semibold", u"Arial, sans-serif",
                                    u"Noto Sans CJK JP", u"\u30E1\u30A4\u30EA\u30AA", u"Fran\u00E7ois-Bold_2"}) {
        CCorvaneExtension object;
        object.m_Style.m_strFontName = pszName;
        EXPECT_EQ(FontFamilyLine(object.GetCSS()), u"   font-family: " + std::u16string(pszName) + u";");
    }
}

TEST(StyleSheet, FontNamesCannotEndTheirDeclarationRuleOrStyleElement)
{
    const std::pair<const char16_t*, const char16_t*> aCases[] = {
        {u"Arial; color: red", u"Arial\\3B  color: red"},
        {u"x}body{display:none", u"x\\7D body\\7B display:none"},
        {u"x</style><script>alert(1)</script>",
         u"x\\3C \\2F style\\3E \\3C script\\3E alert\\28 1\\29 \\3C \\2F script\\3E "},
        {u"a\"b'c", u"a\\22 b\\27 c"},
        {u"a\\b", u"a\\5C b"},
        {u"/* x", u"\\2F * x"},
        {u"[a", u"\\5B a"},
        {u"line\r\nbreak\ttab", u"line\\D \\A break\\9 tab"},
    };
    for (auto [pszName, pszWritten] : aCases) {
        CCorvaneExtension object;
        object.m_Style.m_strFontName = pszName;
        const std::u16string strCss = object.GetCSS();
        EXPECT_EQ(FontFamilyLine(strCss), u"   font-family: " + std::u16string(pszWritten) + u";") << Utf8(pszName);
        // A raw CR LF from the name would add a line and shift every index after it, so the count
        // shows that breaks are escaped as well.
        EXPECT_EQ(CrLfLines(strCss).size(), 110u);
        // Everything after the name is the default text.
        CCorvaneExtension plain;
        const std::u16string strPlain = plain.GetCSS();
        EXPECT_EQ(strCss.substr(strCss.find(u"   font-size:")), strPlain.substr(strPlain.find(u"   font-size:")));
    }
}
