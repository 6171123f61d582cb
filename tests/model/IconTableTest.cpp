/*
 * Pins the icon table down in three steps: its size and code range, the lookup of a glyph by name,
 * and the order of the name list. The last test ties the two lookups together, as the glyph at a
 * position must be the one found under the name at that position. A change to the table that
 * moves, adds or drops a name shows up here.
 */
#include "model/IconTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

TEST(IconTable, HasSixHundredThirtySixNamesOnSixHundredThirtyThreeGlyphs)
{
    const std::vector<std::u16string> names = IconNames();
    ASSERT_EQ(names.size(), 636u);
    // A set drops duplicates, so an equal size means that no name occurs twice.
    EXPECT_EQ(std::set<std::u16string>(names.begin(), names.end()).size(), 636u);

    std::set<char16_t> codePoints;
    for (const CIconEntry& entry : g_IconTable) {
        codePoints.insert(entry.chCodePoint);
        EXPECT_GE(entry.chCodePoint, 0xF000) << std::string(entry.strName.begin(), entry.strName.end());
        EXPECT_LE(entry.chCodePoint, 0xF2B4) << std::string(entry.strName.begin(), entry.strName.end());
    }
    // Three glyphs have a second name, 636 - 633 = 3. The pairs appear in the lookup test:
    // facebook and facebook-f, circle-thin and genderless, inr and rupee.
    EXPECT_EQ(codePoints.size(), 633u);
}

TEST(IconTable, NameLookupIsExact)
{
    struct CCase {
        std::u16string_view strName;
        std::u16string strGlyph;
    };
    // A name that does not match exactly gives an empty string. Case, a trailing blank and a "fa-"
    // prefix all count as differences.
    const CCase cases[] = {
        {u"star", u"\uF005"},
        {u"Star", u""},
        {u"star ", u""},
        {u"", u""},
        {u"fa-star", u""},
        {u"facebook", u"\uF09A"},
        {u"facebook-f", u"\uF09A"},
        {u"circle-thin", u"\uF1DB"},
        {u"genderless", u"\uF1DB"},
        {u"inr", u"\uF156"},
        {u"rupee", u"\uF156"},
        {u"500px", u"\uF26E"},
        {u"adjust", u"\uF042"},
        {u"adn", u"\uF170"},
        {u"align-center", u"\uF037"},
        {u"align-justify", u"\uF039"},
        {u"youtube", u"\uF167"},
        {u"youtube-play", u"\uF16A"},
        {u"youtube-square", u"\uF166"},
        {u"glass", u"\uF000"},
        {u"font-awesome", u"\uF2B4"},
    };
    for (const CCase& test : cases)
        EXPECT_EQ(GlyphByName(test.strName), test.strGlyph) << std::string(test.strName.begin(), test.strName.end());
}

TEST(IconTable, PositionsFollowTheIconListOrder)
{
    const std::vector<std::u16string> names = IconNames();
    EXPECT_EQ(names.front(), u"500px");
    EXPECT_EQ(names.back(), u"youtube-square");
    EXPECT_EQ(GlyphByPosition(0), u"\uF26E");
    // Positions start at 0, so 635 is the last of 636; -1 and 636 lie just outside and give an
    // empty string.
    EXPECT_EQ(GlyphByPosition(635), u"\uF166");
    EXPECT_EQ(GlyphByPosition(-1), u"");
    EXPECT_EQ(GlyphByPosition(636), u"");
    // One shifted entry would make nearly all later positions fail, so the loop stops at the first
    // mismatch.
    for (int32_t i = 0; i < g_nIconCount; ++i)
        ASSERT_EQ(GlyphByPosition(i), GlyphByName(names[static_cast<size_t>(i)])) << i;

    // The list is alphabetical except where these pairs stand in this order.
    const auto Position = [&](std::u16string_view strName) {
        return std::find(names.begin(), names.end(), strName) - names.begin();
    };
    const std::pair<std::u16string_view, std::u16string_view> exceptions[] = {
        {u"comments-o", u"commenting"},        {u"edit", u"edge"},
        {u"forumbee", u"font-awesome"},        {u"hourglass-start", u"hourglass-half"},
        {u"hourglass-half", u"hourglass-end"}, {u"opera", u"openid"},
        {u"registered", u"refresh"},           {u"sign-out", u"sign-language"},
    };
    // The two names of a pair must be direct neighbours. The three hourglass names form a chain of
    // two pairs.
    for (const auto& [strBefore, strAfter] : exceptions)
        EXPECT_EQ(Position(strBefore) + 1, Position(strAfter));
    // Counts the neighbours whose left name sorts after the right one. Each pair above is such a
    // step, so an equal count proves there are no others.
    size_t nOutOfOrder = 0;
    for (size_t i = 1; i < names.size(); ++i)
        nOutOfOrder += names[i - 1] > names[i] ? 1 : 0;
    EXPECT_EQ(nOutOfOrder, std::size(exceptions));
}
