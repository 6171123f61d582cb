// The icon list's entries: where glyph and name go, which glyph, how high.
#include "controls/IconComboBox.h"
#include "controls/IconEntryLayout.h"
#include "model/IconTable.h"
#include "tests/support/Pictures.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fills the list as the item dialog does: "(None)", then the table in its order.
void FillIcons(CIconComboBox& icons)
{
    icons.addItem(QStringLiteral("(None)"));
    for (const std::u16string& strName : IconNames())
        icons.addItem(QString::fromStdU16String(strName));
}

QImage EntryImage(const CIconComboBox& icons, int nIndex, bool bSelected)
{
    QImage image(240, g_nIconEntryHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    icons.DrawEntry(painter, QRect(0, 0, image.width(), image.height()), nIndex, bSelected);
    return image;
}

// The columns from nLeft up to nRight that have anything else than the background.
bool HasInk(const QImage& image, int nLeft, int nRight)
{
    const QColor clrBack = image.pixelColor(image.width() - 1, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = nLeft; x < nRight; ++x)
            if (image.pixelColor(x, y) != clrBack)
                return true;
    return false;
}

int FirstInkColumn(const QImage& image, int nFrom)
{
    for (int x = nFrom; x < image.width(); ++x)
        if (HasInk(image, x, x + 1))
            return x;
    return -1;
}

// The name begins 20 pixels in; its first letter may keep a pixel or two of side bearing.
bool IsTextStart(int nColumn)
{
    return nColumn >= 20 && nColumn <= 22;
}

}  // namespace

TEST(CIconComboBox, EntryGeometryAndGlyphs)
{
    const CIconEntryLayout layout = IconEntryLayoutOf(CRect{10, 36, 210, 54});
    EXPECT_EQ(layout.m_rcGlyph, (CRect{12, 36, 26, 50}));
    EXPECT_EQ(layout.m_rcText, (CRect{30, 36, 230, 54}));

    EXPECT_EQ(IconEntryGlyph(-1), u"");
    EXPECT_EQ(IconEntryGlyph(0), u"");                   // "(None)"
    EXPECT_EQ(IconEntryGlyph(1), u"\uF26E");             // 500px, the table's first entry
    EXPECT_EQ(IconEntryGlyph(g_nIconCount), u"\uF166");  // youtube-square, its last
    EXPECT_EQ(IconGlyphPixelHeight(96), 13);
    EXPECT_EQ(IconGlyphPixelHeight(144), 20);
}

TEST(CIconComboBox, DrawsTheGlyphTwoPixelsInAndTheNameTwentyPixelsIn)
{
    CIconComboBox icons;
    FillIcons(icons);
    // The glyph's edge may be smoothed one pixel into its side bearing.
    const int nStar = icons.findText(QStringLiteral("star"));
    const QImage star = EntryImage(icons, nStar, false);
    EXPECT_FALSE(HasInk(star, 0, 1));
    EXPECT_TRUE(HasInk(star, 2, 16));
    EXPECT_FALSE(HasInk(star, 16, 20));
    EXPECT_TRUE(IsTextStart(FirstInkColumn(star, 16)));

    const QImage none = EntryImage(icons, 0, false);
    EXPECT_FALSE(HasInk(none, 0, 20));  // no glyph for "(None)"
    EXPECT_TRUE(IsTextStart(FirstInkColumn(none, 0)));

    // Selected entries take the selection colours.
    const QImage selected = EntryImage(icons, nStar, true);
    EXPECT_EQ(selected.pixelColor(selected.width() - 1, 0), icons.palette().color(QPalette::Highlight));
}

TEST(CIconComboBox, EntriesAreEighteenPixelsHigh)
{
    QWidget window;
    auto* pIcons = new CIconComboBox(&window);
    FillIcons(*pIcons);
    pIcons->setGeometry(8, 8, 200, pIcons->sizeHint().height());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    pIcons->showPopup();
    QAbstractItemView* pView = pIcons->view();
    EXPECT_EQ(pView->visualRect(pIcons->model()->index(0, 0)).height(), g_nIconEntryHeight);
    EXPECT_EQ(pView->visualRect(pIcons->model()->index(5, 0)).height(), g_nIconEntryHeight);
    pIcons->hidePopup();
}

TEST(CIconComboBox, Picture)
{
    QWidget window;
    auto* pIcons = new CIconComboBox(&window);
    FillIcons(*pIcons);
    pIcons->setGeometry(8, 8, 200, pIcons->sizeHint().height());
    window.resize(216, pIcons->height() + 16);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    pIcons->setCurrentIndex(pIcons->findText(QStringLiteral("home")));
    pIcons->showPopup();
    QWidget* pList = pIcons->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pList));
    EXPECT_TRUE(SavePicture(Stacked(PictureOf(window), PictureOf(*pList), 0), QStringLiteral("CIconComboBox")));
    pIcons->hidePopup();
}
