#pragma once
// The fonts of the design-time picture, all derived from the context's default GUI font.

#include "boundary/DrawingContext.h"
#include "model/StyleSettings.h"

// The font height for a size in points on a device of nLogPixelsY dots per inch: the pixel size at
// that resolution brought back to 96 dots per inch, so that the picture keeps its proportions on any
// device. Negative: it selects by character height. 10 points give -13 at 96 dots per inch.
int32_t PreviewFontHeight(int32_t nFontSize, int32_t nLogPixelsY);

// The description of the context's default GUI font (all zeros should the context have none).
CFontDescription DefaultGuiFont(CDrawingContext& dc);

// The caption font of Draw: the GUI font with the menu's face, height, weight and slant and
// ClearType-natural quality.
CFontDescription CaptionFont(const CFontDescription& guiFont, const CStyleSettings& style, int32_t nHeight);

// The font GetMinimumSize measures in: the GUI font with the menu's face and the height alone.
CFontDescription MeasuringFont(const CFontDescription& guiFont, const CStyleSettings& style, int32_t nHeight);

// The icon glyphs' font: only the face "FontAwesome", the height and normal weight.
CFontDescription IconFont(int32_t nHeight);
