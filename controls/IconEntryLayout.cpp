/*
 * Works out an icon entry's rectangles, its glyph and the glyph font's pixel height.
 */
#include "controls/IconEntryLayout.h"

#include "boundary/DrawingContext.h"
#include "model/IconTable.h"

namespace {

constexpr int32_t g_nGlyphBoxSize = 14;
constexpr int32_t g_nGlyphIndent = 2;
constexpr int32_t g_nTextIndent = 20;
constexpr int32_t g_nGlyphPoints = 10;

}  // namespace

CIconEntryLayout IconEntryLayoutOf(const CRect& rcEntry)
{
    CIconEntryLayout layout;
    layout.m_rcGlyph = CRect{rcEntry.left + g_nGlyphIndent, rcEntry.top,
                             rcEntry.left + g_nGlyphIndent + g_nGlyphBoxSize, rcEntry.top + g_nGlyphBoxSize};
    layout.m_rcText = rcEntry;
    OffsetRect(layout.m_rcText, g_nTextIndent, 0);
    return layout;
}

// Entry 1 takes table position 0; entry 0 and negative indexes give an empty string.
std::u16string IconEntryGlyph(int32_t nIndex)
{
    return nIndex >= 1 ? GlyphByPosition(nIndex - 1) : std::u16string();
}

int32_t IconGlyphPixelHeight(int32_t nLogPixelsY)
{
    // At 96 pixels per inch, 10 * 96 / 72 is 13.33, giving 13.
    return MulDiv(g_nGlyphPoints, nLogPixelsY, 72);
}
