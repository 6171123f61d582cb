// Which fonts the font list offers, from a made-up set and from this machine's fonts.
#include "controls/FontCombobox.h"
#include "platform/WideString.h"
#include "tests/support/Pictures.h"

#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

TEST(CFontCombobox, KeepsScalableTextFontsOncePerNameSorted)
{
    // Nine faces go in and four names come out. The empty name is dropped although its face is
    // scalable and not a symbol font. "arial" and "Arial" count as one name, and the capitalised
    // spelling is kept although it comes second.
    const std::vector<CFontFace> faces = {
        {u"Verdana", true, false},
        {u"Wingdings", true, true},        // symbol character set
        {u"MS Sans Serif", false, false},  // raster
        {u"@MS Mincho", true, false},      // vertical writing
        {u"arial", true, false},
        {u"Courier New", true, false},
        {u"Arial", true, false},  // a second face of the same name
        {u"", true, false},
        {u"Bitstream Charter", true, false},
    };
    EXPECT_EQ(FontListOf(faces),
              (std::vector<std::u16string>{u"Arial", u"Bitstream Charter", u"Courier New", u"Verdana"}));
}

TEST(CFontCombobox, ListsTheInstalledTextFonts)
{
    CFontCombobox fonts;
    std::vector<QString> names;
    for (int i = 0; i < fonts.count(); ++i)
        names.push_back(fonts.itemText(i));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(names.empty());
    // Needs Liberation Sans installed on the machine that runs the tests; findText gives -1 for a
    // missing name.
    EXPECT_NE(fonts.findText(QStringLiteral("Liberation Sans")), -1);
    EXPECT_EQ(fonts.findText(QStringLiteral("FontAwesome")), -1);  // a symbol font
    EXPECT_EQ(fonts.findText(QStringLiteral("Sans Serif")), -1);   // an alias, not a face
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_FALSE(names[i].startsWith(QLatin1Char('@'))) << names[i].toStdString();
        if (i > 0) {
            // Strictly less, so this proves the order and also that no two neighbours differ only
            // in letter case.
            EXPECT_LT(CompareNoCase(names[i - 1].toStdU16String(), names[i].toStdU16String()), 0);
        }
    }
}

TEST(CFontCombobox, Picture)
{
    QWidget window;
    auto* pFonts = new CFontCombobox(&window);
    pFonts->setGeometry(8, 8, 180, pFonts->sizeHint().height());
    window.resize(196, pFonts->height() + 16);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    pFonts->setCurrentIndex(pFonts->findText(QStringLiteral("Liberation Sans")));
    pFonts->showPopup();
    // The popup is a window of its own and does not show in a picture of the parent, so it is
    // waited for and drawn separately, then stacked below.
    QWidget* pList = pFonts->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pList));
    EXPECT_TRUE(SavePicture(Stacked(PictureOf(window), PictureOf(*pList), 0), QStringLiteral("CFontCombobox")));
    pFonts->hidePopup();
}
