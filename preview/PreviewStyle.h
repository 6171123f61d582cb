#pragma once
// The settings of a menu object that its design-time picture depends on.

#include "DrawingContext.h"

#include <cstdint>
#include <string>

struct CPreviewStyle {
    std::u16string m_strFontName;
    int32_t m_nFontSize = 0;   // points
    int32_t m_nFontStyle = 0;  // 0 normal, 1 italic, 2 bold, 3 bold italic
    int32_t m_nPaddingLeft = 0;
    int32_t m_nPaddingTop = 0;
    int32_t m_nPaddingRight = 0;
    int32_t m_nPaddingBottom = 0;
    COLORREF m_crText = 0;
    COLORREF m_crBackground = 0;
};
