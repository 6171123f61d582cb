// The preview rendered into a QImage: pixels that do not depend on how glyphs are rasterised.
#include "platform/qt/QtDrawingContext.h"
#include "preview/MenuPreview.h"
#include "tests/support/TestMenus.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb g_rgbWhite = 0xFFFFFFFF;

// Leaves and parents, with and without icons, taking turns.
std::vector<CMenuItem> Menu(size_t nCount)
{
    std::vector<CMenuItem> items;
    const char16_t* pszIcons[] = {u"", u"star", u"home", u""};
    for (size_t i = 0; i < nCount; ++i)
        items.push_back(
            MakeRow(u"Item " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)), pszIcons[i % 4], i % 3));
    return items;
}

struct CRendering {
    QImage m_image;
    int32_t m_nRowHeight = 0;
};

CRendering Render(const CStyleSettings& style, const std::vector<CMenuItem>& items, const CRect& rcObject,
                  QSize size = QSize(250, 400))
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    CQtDrawingContext dc(std::move(canvas), QPoint(0, 0), 96);
    CRendering rendering;
    rendering.m_nRowHeight = CMenuPreview(style, items).Draw(dc, rcObject);
    rendering.m_image = dc.Finish();
    return rendering;
}

QRgb Rgb(COLORREF crColour)
{
    return qRgb(static_cast<int>(crColour & 0xFF), static_cast<int>((crColour >> 8) & 0xFF),
                static_cast<int>((crColour >> 16) & 0xFF));
}

bool AllOf(const QImage& image, const QRect& rc, QRgb rgb)
{
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
        for (int x = rc.left(); x <= rc.right(); ++x) {
            if (image.pixel(x, y) != rgb)
                return false;
        }
    }
    return true;
}

// The arrow's pixels of the row starting at nRowTop, and the pixels right beside them.
void ExpectArrow(const QImage& image, int32_t nRowTop, int32_t nRowHeight, QRgb rgbArrow, QRgb rgbAround)
{
    const int32_t x = 250 - 20 - 6;
    const int32_t y = nRowTop + (nRowHeight - 8) / 2;
    for (int32_t c = 1; c <= 4; ++c) {
        EXPECT_EQ(image.pixel(x + c, y + c - 1), rgbAround) << "above column " << c;
        for (int32_t r = c; r <= 8 - c; ++r)
            EXPECT_EQ(image.pixel(x + c, y + r), rgbArrow) << "column " << c << " row " << r;
        EXPECT_EQ(image.pixel(x + c, y + 9 - c), rgbAround) << "below column " << c;
    }
    EXPECT_EQ(image.pixel(x + 5, y + 4), rgbAround);
    EXPECT_EQ(image.pixel(x, y + 4), rgbAround);
}

}  // namespace

TEST(QtPreview, RowsArrowsAndTheUntouchedRest)
{
    const std::vector<CMenuItem> items = Menu(4);  // a leaf, then parents with one and two sub-items, a leaf
    const CRendering rendering = Render(DefaultStyle(), items, {0, 0, 250, 400});
    const int32_t nH = rendering.m_nRowHeight;
    EXPECT_EQ(nH, 15 + 15 + 15);  // Arial's 15-pixel cell at 13 pixels, plus the paddings
    const QImage& image = rendering.m_image;
    const QRgb rgbBackground = Rgb(0x424242);

    // The left padding of every row, and its last pixel column, is the background colour.
    EXPECT_TRUE(AllOf(image, QRect(0, 0, 20, 4 * nH), rgbBackground));
    EXPECT_TRUE(AllOf(image, QRect(249, 0, 1, 4 * nH), rgbBackground));
    // Below the last row the host's canvas shows.
    EXPECT_TRUE(AllOf(image, QRect(0, 4 * nH, 250, 400 - 4 * nH), g_rgbWhite));

    ExpectArrow(image, nH, nH, Rgb(0xFFFFFF), rgbBackground);
    ExpectArrow(image, 2 * nH, nH, Rgb(0xFFFFFF), rgbBackground);
    // Leaves have none: their arrow area is plain background.
    EXPECT_TRUE(AllOf(image, QRect(220, 0, 12, nH), rgbBackground));
    EXPECT_TRUE(AllOf(image, QRect(220, 3 * nH, 12, nH), rgbBackground));
}

TEST(QtPreview, NoBackgroundColourShowsTheCanvasThrough)
{
    CStyleSettings style = DefaultStyle();
    style.m_crBackground = CLR_DEFAULT;
    style.m_crText = 0x000000;
    const CRendering rendering = Render(style, Menu(4), {0, 0, 250, 400});
    const int32_t nH = rendering.m_nRowHeight;
    EXPECT_TRUE(AllOf(rendering.m_image, QRect(0, 0, 20, 400), g_rgbWhite));
    ExpectArrow(rendering.m_image, nH, nH, Rgb(0x000000), g_rgbWhite);
}

TEST(QtPreview, LongMenusPaintTheSamePictureAsTheRowsThatShow)
{
    // Paddings decide where a row paints: a negative bottom one puts the caption below its row (seen
    // where the next row does not paint over it), and negative ones together make rows of no height
    // or climbing upwards.
    struct CCase {
        int32_t nPaddingTop, nPaddingBottom;
        COLORREF crBackground = 0x424242;
    };
    const std::vector<CMenuItem> items = Menu(200);
    for (const CCase& test :
         {CCase{15, 15}, CCase{0, 0}, CCase{30, -20, CLR_DEFAULT}, CCase{-20, -20}, CCase{-8, -7}}) {
        CStyleSettings style = DefaultStyle();
        style.m_nPaddingTop = test.nPaddingTop;
        style.m_nPaddingBottom = test.nPaddingBottom;
        style.m_crBackground = test.crBackground;
        style.m_crText = test.crBackground == CLR_DEFAULT ? 0x000000 : 0xFFFFFF;  // seen on the white canvas
        const QImage few = Render(style, Menu(100), {0, 0, 250, 400}).m_image;
        const QImage many = Render(style, Menu(10000), {0, 0, 250, 400}).m_image;
        EXPECT_TRUE(few == many) << "paddings " << test.nPaddingTop << ", " << test.nPaddingBottom;

        // Scrolled so that its first rows lie above the canvas: the same pixels as the lower part
        // of a canvas tall enough to show those rows.
        const QImage scrolled = Render(style, items, {0, -2000, 250, 400}).m_image;
        const QImage tall = Render(style, items, {0, 0, 250, 2400}, QSize(250, 2400)).m_image;
        EXPECT_TRUE(scrolled == tall.copy(0, 2000, 250, 400))
            << "scrolled, paddings " << test.nPaddingTop << ", " << test.nPaddingBottom;
    }
}
