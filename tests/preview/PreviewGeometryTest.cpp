// The preview's geometry and its handling of the context, on the recording context.
#include "extension/CorvaneExtension.h"
#include "platform/ScreenContext.h"
#include "preview/MenuPreview.h"
#include "preview/PreviewFonts.h"
#include "preview/VisibleRows.h"
#include "tests/support/RecordingContext.h"
#include "tests/support/TestMenus.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

// The colours DefaultStyle() is expected to draw with. The three bytes of each are equal, so the
// byte order of COLORREF does not matter.
constexpr COLORREF g_crText = 0xFFFFFF;
constexpr COLORREF g_crBackground = 0x424242;

// Home is a leaf, Blog has one sub-item, Work an icon, About an unknown icon and two sub-items.
std::vector<CMenuItem> FourItems()
{
    return {MakeRow(u"Home"), MakeRow(u"Blog", u"", 1), MakeRow(u"Work", u"star"),
            MakeRow(u"About", u"no-such-icon", 2)};
}

// The made-up cell height of 13-pixel text on the recording context.
constexpr int32_t g_nS = 16;
// Cell height plus the top and bottom paddings: 16 + 15 + 15 = 46. Most positions expected below
// are multiples of it.
constexpr int32_t g_nH = g_nS + 15 + 15;

// Captions and icon glyphs are both drawText calls, so they are told apart by the font that was
// selected at the time of the call.
std::vector<CDrawCall> CaptionCalls(const CRecordingContext& dc)
{
    std::vector<CDrawCall> calls;
    for (const CDrawCall& call : dc.CallsOf(EDrawCall::drawText)) {
        if (call.m_selectedFont.m_strFaceName != u"FontAwesome")
            calls.push_back(call);
    }
    return calls;
}

std::vector<CDrawCall> GlyphCalls(const CRecordingContext& dc)
{
    std::vector<CDrawCall> calls;
    for (const CDrawCall& call : dc.CallsOf(EDrawCall::drawText)) {
        if (call.m_selectedFont.m_strFaceName == u"FontAwesome")
            calls.push_back(call);
    }
    return calls;
}

// The colour and mode passed in are those the context had before drawing. Besides these, no
// created object may be left alive, the stock font, pen and brush must be selected again, and the
// clip region must be gone.
void ExpectContextLeftAsFound(const CRecordingContext& dc, COLORREF crText, EBackgroundMode eMode)
{
    EXPECT_EQ(dc.Objects().LiveCount(), 0u) << "every object made is deleted";
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(dc.Faults().empty()) << dc.Faults().front();
    EXPECT_EQ(dc.Objects().Selected(EGdiObjectType::font), dc.Objects().Stock(EStockObject::defaultGuiFont));
    EXPECT_EQ(dc.Objects().Selected(EGdiObjectType::pen), dc.Objects().Stock(EStockObject::blackPen));
    EXPECT_EQ(dc.Objects().Selected(EGdiObjectType::brush), dc.Objects().Stock(EStockObject::whiteBrush));
    EXPECT_EQ(dc.TextColor(), crText);
    EXPECT_EQ(dc.BackgroundMode(), eMode);
    EXPECT_FALSE(dc.ClipRegion().has_value());
}

}  // namespace

TEST(PreviewFonts, HeightIsScaledBackToNinetySixDotsPerInch)
{
    struct CCase {
        int32_t nSize, nLogPixelsY, nHeight;
    };
    // The expected values fit two roundings, to device pixels and back to 96 dots. For 10 points
    // at 120 dots, 16.67 becomes 17, then 17 * 96 / 120 = 13.6 becomes 14; a single rounding would
    // give 13. At 192 dots, 27 halves to 13.5 and also becomes 14. A negative size flips the sign,
    // and a resolution of zero yields -1, as MulDiv does when it divides by zero.
    for (const CCase& test : {CCase{10, 96, -13}, CCase{12, 96, -16}, CCase{10, 120, -14}, CCase{10, 192, -14},
                              CCase{10, 72, -13}, CCase{0, 96, 0}, CCase{-10, 96, 13}, CCase{10, 0, -1}})
        EXPECT_EQ(PreviewFontHeight(test.nSize, test.nLogPixelsY), test.nHeight)
            << test.nSize << " pt at " << test.nLogPixelsY;
}

TEST(PreviewFonts, CaptionAndIconFontsOfDraw)
{
    const std::vector<CMenuItem> items = FourItems();
    struct CCase {
        int32_t nFontStyle, nWeight;
        bool bItalic;
    };
    // The font style acts as two bits: 1 is italic, 2 is bold, and 3 is both.
    for (const CCase& test : {CCase{0, 400, false}, CCase{1, 400, true}, CCase{2, 700, false}, CCase{3, 700, true}}) {
        CStyleSettings style = DefaultStyle();
        style.m_nFontStyle = test.nFontStyle;
        CRecordingContext dc;
        CMenuPreview(style, items).Draw(dc, {0, 0, 250, 400});
        const std::vector<CDrawCall> fonts = dc.CallsOf(EDrawCall::createFontIndirect);
        // The order is checked as well: the caption font is made first, the icon font second.
        ASSERT_EQ(fonts.size(), 2u);

        // The caption font starts from the GUI font and replaces some fields, so whatever is not
        // set here must come through unchanged.
        CFontDescription caption = CRecordingContext::DefaultGuiFontDescription();
        caption.m_strFaceName = u"Arial";
        caption.m_nHeight = -13;
        caption.m_nWeight = test.nWeight;
        caption.m_bItalic = test.bItalic;
        caption.m_eQuality = EFontQuality::clearTypeNatural;
        EXPECT_EQ(fonts[0].m_font, caption) << "style " << test.nFontStyle;

        // The icon font starts from a blank description instead, and the font style leaves it
        // alone: its weight stays 400 in all four cases.
        CFontDescription icon;
        icon.m_strFaceName = u"FontAwesome";
        icon.m_nHeight = -13;
        icon.m_nWeight = 400;
        EXPECT_EQ(fonts[1].m_font, icon);
    }
}

TEST(PreviewDraw, RowsArrowsCaptionsAndIcons)
{
    const std::vector<CMenuItem> items = FourItems();
    CRecordingContext dc;
    // Draw returns the height of one row, not of the whole menu.
    EXPECT_EQ(CMenuPreview(DefaultStyle(), items).Draw(dc, {0, 0, 250, 400}), g_nH);

    // The row height comes from "XYxy" measured in the caption font.
    const std::vector<CDrawCall> extents = dc.CallsOf(EDrawCall::getTextExtent);
    // One measurement serves all rows.
    ASSERT_EQ(extents.size(), 1u);
    EXPECT_EQ(extents[0].m_strText, u"XYxy");
    EXPECT_EQ(extents[0].m_selectedFont.m_strFaceName, u"Arial");

    // Each row is filled whole in the background colour, with the text colour set.
    const std::vector<CDrawCall> rows = dc.CallsOf(EDrawCall::rectangle);
    ASSERT_EQ(rows.size(), 4u);
    for (int32_t i = 0; i < 4; ++i) {
        // Rows touch without a gap or overlap: row 2 covers 92 to 138.
        EXPECT_EQ(rows[static_cast<size_t>(i)].m_rc, (CRect{0, i * g_nH, 250, (i + 1) * g_nH}));
        // Rectangle() outlines with the pen and fills with the brush, so a pen in the background
        // colour keeps a border from showing.
        EXPECT_EQ(rows[static_cast<size_t>(i)].m_pen, (CPenDescription{EPenStyle::insideFrame, 1, g_crBackground}));
        EXPECT_EQ(rows[static_cast<size_t>(i)].m_brush, (CBrushDescription{false, g_crBackground}));
        EXPECT_EQ(rows[static_cast<size_t>(i)].m_crText, g_crText);
    }

    // Arrows only on Blog and About: 16 pixels each, left edge 20 + 6 in from the right.
    std::set<std::pair<int32_t, int32_t>> pixels;
    for (const CDrawCall& call : dc.CallsOf(EDrawCall::setPixel)) {
        EXPECT_EQ(call.m_crColour, g_crText);
        pixels.insert({call.m_x, call.m_y});
    }
    std::set<std::pair<int32_t, int32_t>> expected;
    for (const int32_t nRowTop : {g_nH, 3 * g_nH}) {
        // The arrow's box starts at x = 224, and for Blog at y = 46 + 19 = 65.
        const int32_t x = 250 - 20 - 6;
        const int32_t y = nRowTop + (g_nH - 8) / 2;
        // A triangle pointing right: column c runs from r = c to 8 - c, so the columns hold 7, 5,
        // 3 and 1 pixels, 16 together. For Blog, column 1 is x = 225 from y = 66 to 72, and column
        // 4 is the single pixel (228, 69).
        for (int32_t c = 1; c <= 4; ++c) {
            for (int32_t r = c; r <= 8 - c; ++r)
                expected.insert({x + c, y + r});
        }
    }
    EXPECT_EQ(expected.size(), 32u);
    EXPECT_EQ(pixels, expected);
    // The set above would hide a pixel painted twice, so the raw calls are counted too.
    EXPECT_EQ(dc.CallsOf(EDrawCall::setPixel).size(), 32u);

    // Captions sit inside the paddings; an icon, known or not, moves the caption by S + 4.
    const std::vector<CDrawCall> captions = CaptionCalls(dc);
    ASSERT_EQ(captions.size(), 4u);
    const char16_t* pszCaptions[] = {u"Home", u"Blog", u"Work", u"About"};
    // About reserves the space although its icon is unknown, so its caption starts at 40 just like
    // Work's.
    const int32_t nIconShift[] = {0, 0, g_nS + 4, g_nS + 4};
    for (size_t i = 0; i < 4; ++i) {
        const int32_t nTop = static_cast<int32_t>(i) * g_nH + 15;
        EXPECT_EQ(captions[i].m_strText, pszCaptions[i]);
        // The rectangle is the row moved by the paddings, not shrunk by them: the right edge is
        // 250 + 20 = 270, and the first caption runs from 15 to 61, past its own row's end at 46.
        // The clip region cuts what lies outside the object.
        EXPECT_EQ(captions[i].m_rc, (CRect{20 + nIconShift[i], nTop, 270, nTop + g_nH}));
        // DT_NOPREFIX has an ampersand in a caption drawn as it is, instead of underlining the
        // next letter.
        EXPECT_EQ(captions[i].m_nFormat, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX);
    }

    // Only the known icon draws a glyph, centred in the S by S square.
    const std::vector<CDrawCall> glyphs = GlyphCalls(dc);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].m_strText, u"\uF005");
    // Work is row 2, so the square's top is 92 + (46 - 16) / 2 = 107 and the glyph's rectangle is
    // 20, 107, 36, 123.
    const int32_t nSquareTop = 2 * g_nH + (g_nH - g_nS) / 2;
    EXPECT_EQ(glyphs[0].m_rc, (CRect{20, nSquareTop, 20 + g_nS, nSquareTop + g_nS}));
    EXPECT_EQ(glyphs[0].m_nFormat, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

TEST(PreviewDraw, ClipsToTheObjectAndLeavesTheContextAsFound)
{
    // The host's surface shows the object's rectangle at logical (100, 50): the clip region, in
    // device coordinates, is the rectangle moved by the clip box's corner.
    CRecordingContext dc({100, 50, 350, 450});
    // A colour other than the context's initial one, so that a Draw which merely reset the default
    // would fail. Clearing the calls makes the recording start with Draw itself.
    dc.SetTextColor(0x123456);
    dc.ClearCalls();
    // The settings and the items are temporaries that live to the end of this full expression, so
    // they outlast Draw.
    CMenuPreview(DefaultStyle(), FourItems()).Draw(dc, {100, 50, 350, 450});

    const std::vector<CDrawCall>& calls = dc.Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].m_eCall, EDrawCall::getClipBox);
    EXPECT_EQ(calls[1].m_eCall, EDrawCall::createRectRgn);
    EXPECT_EQ(calls[1].m_rc, (CRect{0, 0, 250, 400}));
    EXPECT_EQ(calls[2].m_eCall, EDrawCall::selectClipRgn);
    // Compares handles: the region selected must be the very one just created.
    EXPECT_EQ(calls[2].m_hObject, calls[1].m_hResult);
    EXPECT_EQ(calls.back().m_eCall, EDrawCall::selectClipRgn);
    // Selecting no region lifts the clipping, and it has to come last so that nothing is painted
    // unclipped.
    EXPECT_FALSE(calls.back().m_hObject);

    for (const CDrawCall& call : calls) {
        if (call.m_eCall == EDrawCall::rectangle || call.m_eCall == EDrawCall::drawText ||
            call.m_eCall == EDrawCall::setPixel) {
            // m_rcClip is the region in force at the time of the call, so this proves that no
            // painting escapes it.
            EXPECT_EQ(call.m_rcClip, (CRect{0, 0, 250, 400}));
        }
    }
    // The first change makes the background transparent, so text does not paint boxes over the
    // rows; the helper then checks that opaque is back.
    EXPECT_EQ(dc.CallsOf(EDrawCall::setBkMode).front().m_nFormat, static_cast<uint32_t>(EBackgroundMode::transparent));
    ExpectContextLeftAsFound(dc, 0x123456, EBackgroundMode::opaque);
}

TEST(PreviewDraw, NoBackgroundColourLeavesRowsUnfilled)
{
    CStyleSettings style = DefaultStyle();
    // CLR_DEFAULT means that no background colour is set. The rows are still drawn as rectangles,
    // but with a null brush, and no solid brush is made.
    style.m_crBackground = CLR_DEFAULT;
    CRecordingContext dc;
    CMenuPreview(style, FourItems()).Draw(dc, {0, 0, 250, 400});
    const std::vector<CDrawCall> rows = dc.CallsOf(EDrawCall::rectangle);
    ASSERT_EQ(rows.size(), 4u);
    for (const CDrawCall& row : rows)
        EXPECT_TRUE(row.m_brush.m_bNull);
    EXPECT_TRUE(dc.CallsOf(EDrawCall::createSolidBrush).empty());
    ExpectContextLeftAsFound(dc, 0x000000, EBackgroundMode::opaque);
}

TEST(PreviewDraw, RowsBeyondTheRectangleAreClippedAway)
{
    // 20 rows of 46 pixels: 8 fit into 400, the ninth is cut off at the bottom edge, the rest never
    // show and are not painted.
    const std::vector<CMenuItem> items(20, MakeRow(u"Row", u"star", 1));
    CRecordingContext dc;
    CMenuPreview(DefaultStyle(), items).Draw(dc, {0, 0, 250, 400});
    const std::vector<CDrawCall> rows = dc.CallsOf(EDrawCall::rectangle);
    ASSERT_EQ(rows.size(), 9u);
    // The ninth row spans 368 to 414 and is painted whole; the clip region cuts it at 400.
    EXPECT_EQ(rows.back().m_rc, (CRect{0, 8 * g_nH, 250, 9 * g_nH}));

    // An empty menu paints nothing at all, and still leaves the context as it was.
    CRecordingContext dcEmpty;
    const std::vector<CMenuItem> none;
    CMenuPreview(DefaultStyle(), none).Draw(dcEmpty, {0, 0, 250, 400});
    EXPECT_TRUE(dcEmpty.CallsOf(EDrawCall::rectangle).empty());
    EXPECT_TRUE(dcEmpty.CallsOf(EDrawCall::drawText).empty());
    ExpectContextLeftAsFound(dcEmpty, 0x000000, EBackgroundMode::opaque);
}

TEST(PreviewDraw, HostileSettingsNeitherOverflowNorLeakObjects)
{
    constexpr int32_t nMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t nMin = std::numeric_limits<int32_t>::min();
    struct CCase {
        int32_t nFontSize, nLeft, nTop, nRight, nBottom;
    };
    // Besides the extremes, two cases bend the layout: paddings of -40 give a row height of 16 -
    // 80 = -64, so rows climb upwards, and -8 above and below gives 16 - 16 = 0, so all rows share
    // one spot.
    const CCase cases[] = {
        {nMax, 20, 15, 20, 15},       {nMin, 20, 15, 20, 15},   {10, nMax, nMax, nMax, nMax},
        {10, nMin, nMin, nMin, nMin}, {10, -40, -40, -40, -40}, {10, 0, -8, 0, -8},
    };
    // With 1000 rows, even a moderate row height is multiplied far beyond the rectangle.
    const std::vector<CMenuItem> items(1000, MakeRow(u"Row", u"star", 1));
    for (const CCase& test : cases) {
        CStyleSettings style = DefaultStyle();
        style.m_nFontSize = test.nFontSize;
        style.m_nPaddingLeft = test.nLeft;
        style.m_nPaddingTop = test.nTop;
        style.m_nPaddingRight = test.nRight;
        style.m_nPaddingBottom = test.nBottom;
        CRecordingContext dc;
        CMenuPreview(style, items).Draw(dc, {0, 0, 250, 400});
        // The picture itself is not judged here, just that the objects and the context's state
        // come back.
        ExpectContextLeftAsFound(dc, 0x000000, EBackgroundMode::opaque);
    }
}

TEST(PreviewMinimumSize, IsTenWideAndOneRowHigh)
{
    const std::vector<CMenuItem> items = FourItems();
    CRecordingContext dc;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    CMenuPreview(DefaultStyle(), items).GetMinimumSize(dc, nWidth, nHeight);
    // The width is a fixed 10 and does not depend on the captions.
    EXPECT_EQ(nWidth, 10);
    EXPECT_EQ(nHeight, g_nH);

    // Measured in the GUI font with the menu's face and height; weight, slant and quality stay.
    const std::vector<CDrawCall> fonts = dc.CallsOf(EDrawCall::createFontIndirect);
    // No icon font is made, as the row height depends on the caption's font alone.
    ASSERT_EQ(fonts.size(), 1u);
    CFontDescription expected = CRecordingContext::DefaultGuiFontDescription();
    expected.m_strFaceName = u"Arial";
    expected.m_nHeight = -13;
    EXPECT_EQ(fonts[0].m_font, expected);
    ExpectContextLeftAsFound(dc, 0x000000, EBackgroundMode::opaque);

    CStyleSettings style = DefaultStyle();
    style.m_nFontSize = 20;
    style.m_nFontStyle = 3;
    style.m_nPaddingTop = 0;
    style.m_nPaddingBottom = 2;
    CMenuPreview(style, items).GetMinimumSize(dc, nWidth, nHeight);
    EXPECT_EQ(nWidth, 10);
    // 20 points at 96 dots round to 27, the recording context's cell adds 3 as it does for 13 to
    // 16, and the paddings add 0 and 2, which makes 32.
    EXPECT_EQ(nHeight, 27 + 3 + 2);
}

TEST(VisibleRows, KeepsEveryRowThatReachesTheBand)
{
    // A layout lists the number of rows, the top of row 0, the row height, and how far a row's
    // painting reaches up and down from its own top. The result is half open: m_nEnd is one past
    // the last visible row.
    struct CCase {
        CRowLayout layout;
        int64_t nVisibleTop, nVisibleBottom;
        CRowRange expected;
    };
    // Merely touching the band does not count: at height 46, row 8 starts at 368 and is left out
    // when the band ends there. With a reach of 61, row 9 at top -46 still extends to 15 and is
    // kept. For a height of -10 from 400, row 0 starts at the band's end and is out, row 40 covers
    // 0 to 10 and is in, row 41 ends at 0 and is out, hence {1, 41}. Where nothing shows, the
    // range is {0, 0}.
    const CCase cases[] = {
        {{100, 0, 46, 0, 46}, 0, 400, {0, 9}},       // the ninth row is cut off
        {{100, 0, 46, 0, 46}, 0, 368, {0, 8}},       // ends exactly on a row's edge
        {{5, 0, 46, 0, 46}, 0, 400, {0, 5}},         // fewer rows than fit
        {{100, -460, 46, 0, 46}, 0, 400, {10, 19}},  // scrolled: the first ten lie above
        {{100, -460, 46, 0, 61}, 0, 400, {9, 19}},   // ... but the tenth's caption reaches down
        {{100, 0, 46, -5, 46}, 400, 500, {8, 11}},
        {{100, 0, 0, -8, 8}, 0, 400, {0, 100}},  // no height: all rows on one spot
        {{100, 500, 0, -8, 8}, 0, 400, {0, 0}},
        {{100, 400, -10, 0, 10}, 0, 400, {1, 41}},  // rows climbing upwards
        {{100, 800, -10, 0, 10}, 0, 400, {41, 81}},
        {{100, 0, 46, 0, 46}, 0, 0, {0, 0}},  // nothing visible
        {{0, 0, 46, 0, 46}, 0, 400, {0, 0}},
    };
    for (const CCase& test : cases) {
        const CRowRange range = VisibleRows(test.layout, test.nVisibleTop, test.nVisibleBottom);
        EXPECT_EQ(range.m_nFirst, test.expected.m_nFirst) << test.layout.m_nTop << " " << test.layout.m_nRowHeight;
        EXPECT_EQ(range.m_nEnd, test.expected.m_nEnd) << test.layout.m_nTop << " " << test.layout.m_nRowHeight;
    }
}

namespace {

// Hands out a new context on each call, owned by the caller.
std::unique_ptr<CDrawingContext> CreateRecordingScreen()
{
    return std::make_unique<CRecordingContext>();
}

}  // namespace

TEST(ExtensionPreview, SlotsDrawTheTopLevelAndMeasureOnTheScreen)
{
    CCorvaneExtension object;
    CRecordingContext dc;
    const CRect rcObject{0, 0, 250, 400};
    object.Draw(&dc, &rcObject);
    // Draw also stores the row height in the object.
    EXPECT_EQ(object.m_nItemHeight, g_nH);
    EXPECT_EQ(dc.CallsOf(EDrawCall::rectangle).size(), 4u);  // Home, Blog, Work, About
    EXPECT_EQ(dc.CallsOf(EDrawCall::setPixel).size(), 32u);  // Blog's and Work's arrows

    // Moving the object changes nothing in its picture.
    const CRect rcMoved{40, 40, 90, 90};
    object.Move(&rcMoved);
    CRecordingContext dcAgain;
    object.Draw(&dcAgain, &rcObject);
    // A fresh context for the second drawing lets the two recordings be compared whole, call by
    // call.
    EXPECT_EQ(dcAgain.Calls(), dc.Calls());

    // Nothing is asserted for these two calls: they just have to return when the context or the
    // rectangle is null.
    object.Draw(nullptr, &rcObject);
    object.Draw(&dc, nullptr);

    int32_t nWidth = 0;
    int32_t nHeight = 0;
    // Without a factory there is no screen to measure on, and the height falls back to 10; with
    // one, it is the real row height.
    SetScreenContextFactory(nullptr);
    object.GetMinimumSize(nWidth, nHeight);
    EXPECT_EQ(nWidth, 10);
    EXPECT_EQ(nHeight, 10);
    SetScreenContextFactory(&CreateRecordingScreen);
    object.GetMinimumSize(nWidth, nHeight);
    // The factory is set for the whole process, so it is cleared again for the tests that follow.
    SetScreenContextFactory(nullptr);
    EXPECT_EQ(nWidth, 10);
    EXPECT_EQ(nHeight, g_nH);
}
