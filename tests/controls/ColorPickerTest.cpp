// The colour button as it draws itself and exchanges its colour.
#include "controls/ColorPicker.h"
#include "controls/QtColors.h"
#include "tests/support/Pictures.h"

#include <QHBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Samples at x = 6, to the right of where the swatch begins (3) and of the focus line (4), so the
// pixel shows the fill colour and neither border nor focus dots.
QColor SwatchPixel(CColorPicker& picker)
{
    return PictureOf(picker).pixelColor(6, picker.height() / 2);
}

// Draws the whole button and cuts the arrow out, so a change of swatch colour cannot make two
// arrow pictures differ.
QImage ArrowOf(CColorPicker& picker)
{
    return PictureOf(picker).copy(picker.ArrowRect());
}

}  // namespace

TEST(CColorPicker, SwatchShowsTheColourOrTheButtonFace)
{
    QWidget window;
    auto* pPicker = new CColorPicker(&window);
    pPicker->setGeometry(0, 0, 60, pPicker->height());
    const QColor clrFace = pPicker->palette().color(QPalette::Button);
    EXPECT_EQ(pPicker->Color(), ColorRefOf(clrFace));  // a new button shows the button face

    // A COLORREF keeps red in its low byte: 0x336699 is red 0x99, green 0x66 and blue 0x33, the
    // reverse of the QColor order expected below.
    pPicker->SetColor(0x336699);
    EXPECT_EQ(SwatchPixel(*pPicker), QColor(0x99, 0x66, 0x33));
    pPicker->SetColor(CLR_DEFAULT);
    EXPECT_EQ(SwatchPixel(*pPicker), clrFace);

    // A colour unlike the face is set again, so the disabled check below shows that disabling
    // hides a real colour, while Color() still returns it.
    pPicker->SetColor(0x336699);
    const QImage arrowEnabled = ArrowOf(*pPicker);
    pPicker->setEnabled(false);
    EXPECT_EQ(SwatchPixel(*pPicker), pPicker->palette().color(QPalette::Disabled, QPalette::Button));
    EXPECT_NE(ArrowOf(*pPicker), arrowEnabled);  // the classic arrow drawn inactive
    EXPECT_EQ(pPicker->Color(), 0x336699u);
}

TEST(CColorPicker, NoCaptionAndAFocusRectangleInsideTheSwatch)
{
    QWidget window;
    auto* pPicker = new CColorPicker(&window);
    pPicker->setGeometry(0, 0, 60, pPicker->height());
    pPicker->SetColor(0x336699);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The reference picture must be free of the focus line, and the button may have received the
    // focus when the window became active.
    pPicker->clearFocus();
    const QImage plain = PictureOf(*pPicker);
    pPicker->setText(QStringLiteral("Caption"));
    EXPECT_EQ(PictureOf(*pPicker), plain);

    pPicker->setFocus();
    ASSERT_TRUE(pPicker->hasFocus());
    // The swatch begins at 3; the dotted focus line runs one pixel inside it.
    const QImage focused = PictureOf(*pPicker);
    // One differing pixel is enough, because a dotted line leaves gaps in its row.
    const auto RowDiffers = [&](int y) {
        for (int x = 4; x < 20; ++x)
            if (focused.pixelColor(x, y) != plain.pixelColor(x, y))
                return true;
        return false;
    };
    EXPECT_FALSE(RowDiffers(3));
    EXPECT_TRUE(RowDiffers(4));
    EXPECT_FALSE(RowDiffers(5));
}

TEST(CColorPicker, SizedByTheArrowKeepingItsWidth)
{
    QWidget window;
    auto* pPicker = new CColorPicker(&window);
    pPicker->setGeometry(0, 0, 80, 40);
    EXPECT_EQ(pPicker->width(), 80);
    EXPECT_EQ(pPicker->height(), pPicker->minimumSizeHint().height());
    EXPECT_LT(pPicker->height(), 40);
    const QRect rcArrow = pPicker->ArrowRect();
    // QRect::right() is the last pixel inside, hence the - 1. The gap to the right of the arrow
    // equals the one above it: with a height of 21 and an arrow of 17 it is 2, and right() is 77.
    EXPECT_EQ(rcArrow.right(), 80 - 1 - (pPicker->height() - rcArrow.height()) / 2);
    pPicker->setGeometry(0, 0, 5, 40);
    EXPECT_GE(pPicker->width(), 2 * rcArrow.width());
}

TEST(CColorPicker, ExchangeLoadsAndSavesTheColour)
{
    CColorPicker picker;
    COLORREF crMember = 0x00FF00;
    // The first argument gives the direction: false loads the member into the button, true writes
    // the button's colour back to the member.
    picker.Exchange(false, crMember);
    EXPECT_EQ(picker.Color(), 0x00FF00u);
    picker.SetColor(0x0000FF);
    picker.Exchange(true, crMember);
    EXPECT_EQ(crMember, 0x0000FFu);
}

TEST(CColorPicker, Picture)
{
    QWidget window;
    auto* pLayout = new QHBoxLayout(&window);
    const COLORREF colors[] = {0x0000FF, 0x8B8B00, 0x424242, CLR_DEFAULT};
    std::vector<CColorPicker*> pickers;
    for (const COLORREF crColor : colors) {
        auto* pPicker = new CColorPicker(&window);
        pPicker->setFixedWidth(60);
        pPicker->SetColor(crColor);
        pLayout->addWidget(pPicker);
        pickers.push_back(pPicker);
    }
    // Each button shows another state: plain, focused, disabled, and pressed with the default
    // colour. The focus is set only once the window is active.
    pickers[2]->setEnabled(false);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    pickers[1]->setFocus();
    pickers[3]->setDown(true);
    EXPECT_TRUE(SavePicture(PictureOf(window), QStringLiteral("CColorPicker")));
}
