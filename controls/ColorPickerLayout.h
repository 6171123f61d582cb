#pragma once
// The colour button's size and the places of its arrow and swatch, from the system metrics: plain
// code, so that tests check the geometry without a window.

#include "boundary/DrawingContext.h"
#include "boundary/Rect.h"

#include <cstdint>

struct CPickerMetrics {
    int32_t m_nCxEdge = 2;
    int32_t m_nCyEdge = 2;
    int32_t m_nCxHThumb = 17;  // width of a horizontal scroll bar's arrow
    int32_t m_nCyVThumb = 17;  // height of a vertical scroll bar's arrow
};

class CColorPickerLayout {
public:
    explicit CColorPickerLayout(const CPickerMetrics& metrics);

    // The control keeps its width, but never narrower than the arrow with its edges, and takes the
    // arrow's height with its edges.
    CSize ControlSize(int32_t nWidth) const;
    // In client coordinates of a control of szClient.
    CRect ArrowRect(CSize szClient) const;
    // The item rectangle less 3 pixels on every side and the arrow's width on the right, one pixel
    // longer at the bottom.
    CRect SwatchRect(const CRect& rcItem) const;

private:
    CPickerMetrics m_metrics;
    int32_t m_nArrowWidth;
    int32_t m_nArrowSize;  // the larger of arrow width and height, the arrow box's side
};
