// The style page's rules for what a stored font and size show, decided without a window.
#include "editor/logic/StylePageChoices.h"

#include <gtest/gtest.h>

namespace {

// A sorted font list as the font combo shows it.
const std::vector<std::u16string> g_Fonts = {u"Arial Black",      u"Cantarell",       u"DejaVu Sans",
                                             u"DejaVu Sans Mono", u"Liberation Sans", u"arial"};

}  // namespace

TEST(StylePageChoices, StoredFontShowsItsFirstPrefixMatchOrArial)
{
    const struct {
        const char16_t* pszStored;
        int nShown;
    } cases[] = {
        {u"Cantarell", 1},
        {u"dejavu sans", 2},  // a family without its style word shows its first face, ignoring case
        {u"DejaVu Sans Mono", 3},
        {u"Helvetica", 5},  // not installed: the Arial search starts at the second entry
        {u"Arial", 0},      // installed prefixes are found from the first entry
        {u"", 0},           // an empty name begins every entry
    };
    for (const auto& test : cases)
        EXPECT_EQ(FontEntryToShow(g_Fonts, test.pszStored), test.nShown) << std::u16string(test.pszStored).size();

    // Only the first entry begins with Arial: the search wraps round to it.
    EXPECT_EQ(FontEntryToShow({u"Arial", u"Cantarell"}, u"Helvetica"), 0);
    EXPECT_EQ(FontEntryToShow({u"Cantarell", u"Noto"}, u"Helvetica"), -1);
    EXPECT_EQ(FontEntryToShow({}, u"Arial"), -1);
}

TEST(StylePageChoices, SizesOutsideTheListShowNoEntry)
{
    const std::vector<std::u16string> texts = FontSizeTexts();
    ASSERT_EQ(texts.size(), 26u);
    EXPECT_EQ(texts.front(), u"6");
    EXPECT_EQ(texts[11], u"18");
    EXPECT_EQ(texts.back(), u"96");
    EXPECT_EQ(FontSizeIndex(18), 11);
    EXPECT_EQ(FontSizeIndex(96), 25);
    for (const int32_t nSize : {17, 5, 0, -10, 97, 100})
        EXPECT_EQ(FontSizeIndex(nSize), -1) << nSize;
}
