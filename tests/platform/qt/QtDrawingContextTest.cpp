// The Qt drawing context: fonts through the font configuration, and pixels where they do not
// depend on how glyphs are rasterised.
#include "platform/qt/QtDrawingContext.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr QRgb g_rgbWhite = 0xFFFFFFFF;

QImage WhiteImage(int nWidth, int nHeight)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

CFontDescription Font(const char16_t* pszFace, int32_t nHeight)
{
    CFontDescription font;
    font.m_strFaceName = pszFace;
    font.m_nHeight = nHeight;
    font.m_nWeight = 400;
    return font;
}

CSize Extent(const CFontDescription& font, std::u16string_view strText)
{
    CQtDrawingContext dc(WhiteImage(1, 1), QPoint(0, 0), 96);
    const CGdiHandle hFont = dc.CreateFontIndirect(font);
    dc.SelectObject(hFont);
    return dc.GetTextExtent(strText);
}

// Pixels of the image that are not white, inside rc or, with bInside false, outside all of areas.
int CountPainted(const QImage& image, std::initializer_list<QRect> areas, bool bInside)
{
    int nCount = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool bInAreas =
                std::any_of(areas.begin(), areas.end(), [&](const QRect& rc) { return rc.contains(x, y); });
            if (bInAreas == bInside && image.pixel(x, y) != g_rgbWhite)
                ++nCount;
        }
    }
    return nCount;
}

}  // namespace

TEST(QtDrawingContext, FacesResolveThroughTheFontConfiguration)
{
    // Arial is not installed; its metric twin stands in for it, so text measures as in Arial.
    const QFont arial = CQtDrawingContext::MakeFont(Font(u"Arial", -13));
    EXPECT_EQ(QFontInfo(arial).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(arial).pixelSize(), 13);
    EXPECT_EQ(Extent(Font(u"Arial", -13), u"XYxy"), Extent(Font(u"Liberation Sans", -13), u"XYxy"));
    EXPECT_EQ(Extent(Font(u"Arial", -13), u"XYxy").cy, 15);  // Arial's ascent 12 plus descent 3

    const QFont awesome = CQtDrawingContext::MakeFont(Font(u"FontAwesome", -13));
    EXPECT_EQ(QFontInfo(awesome).family(), "FontAwesome");
    EXPECT_TRUE(QRawFont::fromFont(awesome).supportsCharacter(QChar(0xF005)));

    // A face nobody has falls back to the configuration's choice and still measures.
    const QFont unknown = CQtDrawingContext::MakeFont(Font(u"No Such Face Anywhere", -13));
    EXPECT_NE(QFontInfo(unknown).family(), "No Such Face Anywhere");
    EXPECT_GT(Extent(Font(u"No Such Face Anywhere", -13), u"XYxy").cy, 0);

    // A positive height asks for the cell height, a negative one for the character height.
    EXPECT_EQ(Extent(Font(u"Arial", 30), u"X").cy, 30);
    EXPECT_GT(Extent(Font(u"Arial", -13), u"XYxy").cx, Extent(Font(u"Arial", -13), u"xy").cx);
}

TEST(QtDrawingContext, RectanglesFramesAndFillsExactly)
{
    CQtDrawingContext dc(WhiteImage(40, 30), QPoint(100, 50), 96);
    EXPECT_EQ(dc.GetClipBox(), (CRect{100, 50, 140, 80}));
    const CGdiHandle hPen = dc.CreatePen(EPenStyle::insideFrame, 1, 0x0000FF);  // red
    const CGdiHandle hBrush = dc.CreateSolidBrush(0xFF0000);                    // blue
    dc.SelectObject(hPen);
    dc.SelectObject(hBrush);
    dc.Rectangle({110, 60, 120, 65});  // device (10, 10) to (20, 15)
    dc.SelectObject(dc.GetStockObject(EStockObject::nullBrush));
    dc.Rectangle({100, 70, 105, 75});  // device (0, 20) to (5, 25), frame only
    const CGdiHandle hNoColour = dc.CreatePen(EPenStyle::insideFrame, 1, CLR_DEFAULT);
    dc.SelectObject(hNoColour);
    dc.Rectangle({125, 50, 140, 60});  // nothing at all
    dc.SetPixel(139, 79, 0x00FF00);
    dc.SetPixel(139, 78, CLR_DEFAULT);
    const QImage image = dc.Finish();

    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(19, 14), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(11, 11), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(18, 13), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(20, 10), g_rgbWhite);
    EXPECT_EQ(image.pixel(10, 15), g_rgbWhite);
    EXPECT_EQ(CountPainted(image, {QRect(10, 10, 10, 5)}, true), 50);

    EXPECT_EQ(image.pixel(0, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(4, 24), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 22), g_rgbWhite);
    EXPECT_EQ(CountPainted(image, {QRect(0, 20, 5, 5)}, true), 16);

    EXPECT_EQ(image.pixel(39, 29), qRgb(0, 255, 0));
    EXPECT_EQ(CountPainted(image, {QRect(10, 10, 10, 5)}, false), 16 + 1);
}

TEST(QtDrawingContext, ClipRegionsAndTextRectanglesBoundThePainting)
{
    CQtDrawingContext dc(WhiteImage(60, 40), QPoint(0, 0), 96);
    const CGdiHandle hRegion = dc.CreateRectRgn({10, 10, 30, 20});
    dc.SelectClipRgn(hRegion);
    EXPECT_TRUE(dc.DeleteObject(hRegion));  // the context clips with its own copy
    EXPECT_EQ(dc.GetClipBox(), (CRect{10, 10, 30, 20}));
    const CGdiHandle hBrush = dc.CreateSolidBrush(0x000000);
    dc.SelectObject(hBrush);
    dc.Rectangle({0, 0, 60, 40});
    dc.SetPixel(5, 5, 0x000000);
    dc.SelectClipRgn({});
    EXPECT_EQ(dc.GetClipBox(), (CRect{0, 0, 60, 40}));

    // Text that is far too big for its rectangle stays inside it.
    const CGdiHandle hFont = dc.CreateFontIndirect(Font(u"Arial", -30));
    dc.SelectObject(hFont);
    dc.SetBkMode(EBackgroundMode::transparent);
    dc.DrawText(u"WWWW", {35, 25, 50, 35}, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX);
    const QImage image = dc.Finish();

    EXPECT_EQ(CountPainted(image, {QRect(10, 10, 20, 10)}, true), 200);
    EXPECT_GT(CountPainted(image, {QRect(35, 25, 15, 10)}, true), 0);
    EXPECT_EQ(CountPainted(image, {QRect(10, 10, 20, 10), QRect(35, 25, 15, 10)}, false), 0);
}
