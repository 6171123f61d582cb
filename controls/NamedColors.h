#pragma once
// The 140 named colours of the colour popup, in palette order: entry i lies in row i / 14 and column
// i % 14, each column one family of hues from dark to light.

#include "boundary/DrawingContext.h"

#include <array>
#include <cstdint>
#include <string_view>

struct CNamedColor {
    COLORREF crColor;
    std::u16string_view strName;  // English, shown as the cell's tooltip
};

inline constexpr int32_t g_nNamedColorCount = 140;

// CSS values of the same names, except Fuchsia (#FE00FE) and Aqua (#00FEFE): they would otherwise
// equal Magenta and Cyan, and a colour is always found at its first entry.
extern const std::array<CNamedColor, g_nNamedColorCount> s_NamedColors;

// The first entry whose value equals crColor; -1 when no entry has it.
int32_t FindNamedColor(COLORREF crColor);
