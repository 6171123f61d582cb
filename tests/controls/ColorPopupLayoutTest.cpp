// The colour popup's decisions without a window: table, start cell, layout, keys, screen fitting.
#include "controls/ColorPickerLayout.h"
#include "controls/ColorPopupLayout.h"
#include "controls/NamedColors.h"

#include <QColor>
#include <QString>

#include <gtest/gtest.h>

namespace {

// Packs red into the low byte, so RGB(0x12, 0x34, 0x56) is 0x563412.
constexpr COLORREF RGB(uint32_t r, uint32_t g, uint32_t b)
{
    return r | (g << 8) | (b << 16);
}

// A name that is not in the table gives -1, which is no valid index into s_NamedColors.
int32_t IndexOfName(std::u16string_view strName)
{
    for (int32_t i = 0; i < g_nNamedColorCount; ++i)
        if (s_NamedColors[i].strName == strName)
            return i;
    return -1;
}

}  // namespace

TEST(CColorPopup, FirstRowIsTheTablesOwn)
{
    // Fourteen entries, one full row of the grid. The order matters, since a cell's number is its
    // index in the table.
    const std::pair<std::u16string_view, COLORREF> firstRow[] = {
        {u"Black", RGB(0, 0, 0)},
        {u"Midnight Blue", RGB(0x19, 0x19, 0x70)},
        {u"Indigo", RGB(0x4B, 0, 0x82)},
        {u"Purple", RGB(0x80, 0, 0x80)},
        {u"Maroon", RGB(0x80, 0, 0)},
        {u"Brown", RGB(0xA5, 0x2A, 0x2A)},
        {u"Rosy Brown", RGB(0xBC, 0x8F, 0x8F)},
        {u"Dark Khaki", RGB(0xBD, 0xB7, 0x6B)},
        {u"Sea Green", RGB(0x2E, 0x8B, 0x57)},
        {u"Dark Green", RGB(0, 0x64, 0)},
        {u"Slate Gray", RGB(0x70, 0x80, 0x90)},
        {u"Dark Cyan", RGB(0, 0x8B, 0x8B)},
        {u"Deep Pink", RGB(0xFF, 0x14, 0x93)},
        {u"Medium Violet Red", RGB(0xC7, 0x15, 0x85)},
    };
    for (size_t i = 0; i < std::size(firstRow); ++i) {
        EXPECT_EQ(s_NamedColors[i].strName, firstRow[i].first) << i;
        EXPECT_EQ(s_NamedColors[i].crColor, firstRow[i].second) << i;
    }
    // Index 139 is the last cell of ten rows of fourteen.
    EXPECT_EQ(s_NamedColors[139].strName, u"Sea Shell");
}

TEST(CColorPopup, EveryColourHasItsCssValueAndIsFoundAtItsOwnEntry)
{
    for (int32_t i = 0; i < g_nNamedColorCount; ++i) {
        const CNamedColor& color = s_NamedColors[i];
        QString strCss = QString::fromUtf16(color.strName.data(), static_cast<qsizetype>(color.strName.size()));
        // CSS names have no blanks or capitals: "Light Coral" is looked up as "lightcoral".
        strCss.remove(QLatin1Char(' '));
        const QColor css = QColor::fromString(strCss.toLower());
        ASSERT_TRUE(css.isValid()) << strCss.toStdString();
        COLORREF crExpected = RGB(static_cast<uint32_t>(css.red()), static_cast<uint32_t>(css.green()),
                                  static_cast<uint32_t>(css.blue()));
        // CSS gives Fuchsia the value of Magenta, and Aqua that of Cyan. The table moves these two
        // by one step, 0xFF to 0xFE, because the reverse lookup below must find each entry at its
        // own index, which equal values would prevent.
        if (color.strName == u"Fuchsia")
            crExpected = RGB(0xFE, 0, 0xFE);
        if (color.strName == u"Aqua")
            crExpected = RGB(0, 0xFE, 0xFE);
        EXPECT_EQ(color.crColor, crExpected) << strCss.toStdString();
        EXPECT_EQ(FindNamedColor(color.crColor), i) << strCss.toStdString();
    }
}

TEST(CColorPopup, StartCellIsTheFirstEntryOfTheColourOrMoreColors)
{
    // The full 0xFF values lead to Magenta and Cyan; 0xFE leads to Fuchsia. A colour outside the
    // table, and CLR_DEFAULT too, starts on "More Colors...".
    EXPECT_EQ(StartCellOf(RGB(0xFF, 0, 0xFF)), IndexOfName(u"Magenta"));
    EXPECT_EQ(StartCellOf(RGB(0, 0xFF, 0xFF)), IndexOfName(u"Cyan"));
    EXPECT_EQ(StartCellOf(RGB(0xFE, 0, 0xFE)), IndexOfName(u"Fuchsia"));
    EXPECT_EQ(StartCellOf(RGB(0x12, 0x34, 0x56)), g_nMoreColorsCell);
    EXPECT_EQ(StartCellOf(CLR_DEFAULT), g_nMoreColorsCell);
}

TEST(CColorPopup, KeyTableFromEachKindOfCell)
{
    using enum EColorPopupKey;
    // Left and right move by 1, up and down by 14, the length of a row: from 20 up is 6 and down
    // is 34. Cell -2 is "More Colors..." and lies between the last cell and the first, so leaving
    // the grid at either end leads there. From -1, where no cell is highlighted, any of the four
    // keys goes to -2.
    struct {
        int32_t nFrom;
        EColorPopupKey eKey;
        int32_t nTo;
    } const cases[] = {
        {20, left, 19},  {20, right, 21}, {20, up, 6},      {20, down, 34},
        {13, right, 14}, {14, left, 13},  // rows continue into each other
        {0, left, -2},   {0, up, -2},     {139, right, -2}, {139, down, -2},
        {5, up, -2},     {130, down, -2}, {126, down, -2},  // top and bottom rows
        {-2, left, 139}, {-2, up, 139},   {-2, right, 0},   {-2, down, 0},
        {-1, left, -2},  {-1, right, -2}, {-1, up, -2},     {-1, down, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellAfterKey(c.nFrom, c.eKey), c.nTo) << c.nFrom << " key " << static_cast<int>(c.eKey);
}

TEST(CColorPopup, LayoutOfCellsAndMoreColors)
{
    // With an edge of 2 a cell is 18 pixels wide and high. Cell 139 is in column 13 and row 9, so
    // it begins at 2 + 13 * 18 = 236 and 2 + 9 * 18 = 164. The window is 14 * 18 + 2 * 2 = 256
    // wide.
    const CColorPopupLayout layout(2, CSize{80, 16});
    EXPECT_EQ(layout.CellRect(0), (CRect{2, 2, 20, 20}));
    EXPECT_EQ(layout.CellRect(13), (CRect{236, 2, 254, 20}));
    EXPECT_EQ(layout.CellRect(139), (CRect{236, 164, 254, 182}));
    // Text box 16 + 4 * 2 + 2 high, below the 184-pixel grid area.
    EXPECT_EQ(layout.MoreColorsRect(), (CRect{2, 184, 254, 212}));
    EXPECT_EQ(layout.CellRect(g_nMoreColorsCell), layout.MoreColorsRect());
    EXPECT_EQ(layout.WindowSize(), (CSize{256, 216}));

    // A text wider than the grid widens the window and the last cell.
    const CColorPopupLayout wide(2, CSize{300, 16});
    // The text's 300 pixels plus an edge of 2 on both sides.
    EXPECT_EQ(wide.WindowSize().cx, 304);
    EXPECT_EQ(wide.MoreColorsRect().right, 302);
    // Cells never get smaller than twice the edge and the swatch.
    EXPECT_EQ(CColorPopupLayout(6, CSize{10, 10}).CellSize(), 19);
}

TEST(CColorPopup, CellUnderAPoint)
{
    // Right and bottom sides are exclusive: x = 19 is still cell 0 and x = 20 is cell 1. The point
    // (1, 1) has its own case because (1 - 2) / 18 is 0 in C++ and would pass for cell 0. At y =
    // 183 the point lies between the grid's end at 182 and "More Colors..." at 184.
    const CColorPopupLayout layout(2, CSize{80, 16});
    struct {
        int32_t x, y;
        std::optional<int32_t> nCell;
    } const cases[] = {
        {2, 2, 0},
        {19, 19, 0},
        {20, 2, 1},
        {2, 20, 14},  // the point is taken less the edge
        {253, 181, 139},
        {100, 200, g_nMoreColorsCell},
        {1, 1, std::nullopt},
        {258, 50, std::nullopt},
        {50, 183, std::nullopt},  // edges and the gap
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout.CellAt(c.x, c.y), c.nCell) << c.x << "," << c.y;
}

TEST(CColorPopup, ScreenFitting)
{
    const CRect rcScreen{0, 0, 800, 600};
    const CSize sz{256, 216};
    // At x = 700 the popup would end at 956, so it moves left to 800 - 256 = 544. At y = 500 it
    // would end at 716, past 600, so it goes above the picker: its bottom is 500 - 20 = 480 and
    // its top 480 - 216 = 264.
    struct {
        int32_t x, y;
        CRect rcExpected;
    } const cases[] = {
        {100, 100, {100, 100, 356, 316}},  // fits
        {700, 100, {544, 100, 800, 316}},  // back from the right edge
        {-30, 100, {0, 100, 256, 316}},    // off the left edge
        {100, 500, {100, 264, 356, 480}},  // above a 20-pixel picker whose bottom is at 500
        {700, 500, {544, 264, 800, 480}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitPopupOnScreen(c.x, c.y, sz, rcScreen, 20), c.rcExpected) << c.x << "," << c.y;
    // A second screen to the right keeps its own edges.
    EXPECT_EQ(FitPopupOnScreen(1700, 10, sz, CRect{800, 0, 1824, 768}, 20), (CRect{1568, 10, 1824, 226}));
}

TEST(CColorPicker, SizeArrowAndSwatchFollowTheMetrics)
{
    // The height is the arrow's 17 plus two edges of 2, and the least width is two arrows plus two
    // edges, 2 * 17 + 4 = 38. With the thin arrows further down, 8 is raised to 5 * 3 = 15, which
    // gives 2 * 15 + 6 = 36 by 15 + 6 = 21.
    const CColorPickerLayout layout(CPickerMetrics{2, 2, 17, 17});
    EXPECT_EQ(layout.ControlSize(10), (CSize{38, 21}));
    EXPECT_EQ(layout.ControlSize(100), (CSize{100, 21}));
    EXPECT_EQ(layout.ArrowRect(CSize{100, 21}), (CRect{81, 2, 98, 19}));
    EXPECT_EQ(layout.SwatchRect(CRect{0, 0, 100, 21}), (CRect{3, 3, 80, 19}));
    // Thin scroll arrows: five edges wide and high at least.
    const CColorPickerLayout thin(CPickerMetrics{3, 3, 8, 8});
    EXPECT_EQ(thin.ControlSize(0), (CSize{36, 21}));
}
