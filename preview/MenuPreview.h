#pragma once
// The design-time picture of a menu object: its top level as a column of rows in the menu's font
// and colours, an arrow on every row that leads to a sub-level and each item's icon before its
// caption. It paints straight into the host's context, through the drawing interface alone.

#include "boundary/DrawingContext.h"
#include "model/MenuItem.h"
#include "model/StyleSettings.h"

#include <cstdint>
#include <vector>

class CMenuPreview {
public:
    CMenuPreview(const CStyleSettings& style, const std::vector<CMenuItem>& items);

    // Paints the rows into rcObject (logical coordinates of pDC), clipped to it, and leaves the context
    // as it found it but without a clip region. Returns the row height.
    int32_t Draw(CDrawingContext& dc, const CRect& rcObject) const;

    // The smallest object: 10 pixels wide and one row high, measured on dcScreen.
    void GetMinimumSize(CDrawingContext& dcScreen, int32_t& nWidth, int32_t& nHeight) const;

    // The arrow of a row with a sub-level: a triangle pointing right, 4 pixels wide and 7 high,
    // whose pixels lie right of and below (x, y).
    static void DrawArrow(CDrawingContext& dc, int32_t x, int32_t y, COLORREF crColour);

private:
    struct CRowMetrics {
        int32_t m_nTextHeight = 0;  // S, the cell height of the caption font
        int64_t m_nRowHeight = 0;   // H
    };

    CRowMetrics MeasureRows(CDrawingContext& dc) const;
    void DrawRows(CDrawingContext& dc, const CRect& rcObject, const CRowMetrics& metrics, CGdiHandle hCaptionFont,
                  CGdiHandle hIconFont) const;
    void DrawRow(CDrawingContext& dc, const CMenuItem& item, const CRect& rcRow, const CRowMetrics& metrics,
                 CGdiHandle hCaptionFont, CGdiHandle hIconFont) const;
    void FillRow(CDrawingContext& dc, const CRect& rcRow) const;
    int64_t ReachUp(const CRowMetrics& metrics) const;
    int64_t ReachDown(const CRowMetrics& metrics) const;

    const CStyleSettings& m_style;
    const std::vector<CMenuItem>& m_Items;
};
