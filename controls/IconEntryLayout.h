#pragma once
// Where an entry of the icon list draws its glyph and its name, and which glyph it draws: plain code,
// shared by the list's drawing and its tests.

#include "boundary/Rect.h"

#include <cstdint>
#include <string>

inline constexpr int32_t g_nIconEntryHeight = 18;

struct CIconEntryLayout {
    CRect m_rcGlyph;  // 14 by 14 pixels at the entry's top left, 2 pixels in
    CRect m_rcText;   // the entry, 20 pixels in
};

CIconEntryLayout IconEntryLayoutOf(const CRect& rcEntry);

// List entry 0 is "(None)" and has no glyph; entry i after it shows icon table entry i - 1.
std::u16string IconEntryGlyph(int32_t nIndex);

// The glyph font's height: 10 points at nLogPixelsY pixels per inch.
int32_t IconGlyphPixelHeight(int32_t nLogPixelsY);
