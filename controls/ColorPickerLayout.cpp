/*
 * Computes the colour button's geometry from edge and scroll bar metrics, with a square arrow box
 * at the right and the swatch filling the rest.
 */
#include "controls/ColorPickerLayout.h"

#include <algorithm>

// Five edge widths are the lower limit: an edge of 2 keeps a thumb of 17, an edge of 4 raises it
// to 20.
CColorPickerLayout::CColorPickerLayout(const CPickerMetrics& metrics)
    : m_metrics(metrics), m_nArrowWidth(std::max(5 * metrics.m_nCxEdge, metrics.m_nCxHThumb))
{
    const int32_t nArrowHeight = std::max(5 * metrics.m_nCyEdge, metrics.m_nCyVThumb);
    m_nArrowSize = std::max(m_nArrowWidth, nArrowHeight);
}

CSize CColorPickerLayout::ControlSize(int32_t nWidth) const
{
    return CSize{std::max(nWidth, 2 * (m_metrics.m_nCxEdge + m_nArrowSize)), m_nArrowSize + 2 * m_metrics.m_nCyEdge};
}

CRect CColorPickerLayout::ArrowRect(CSize szClient) const
{
    return CRect{szClient.cx - m_nArrowSize - m_metrics.m_nCxEdge, m_metrics.m_nCyEdge,
                 szClient.cx - m_metrics.m_nCxEdge, szClient.cy - m_metrics.m_nCyEdge};
}

// With default metrics an item of 100 by 21 gives 3, 3, 80, 19, which ends one pixel left of the
// arrow box at 81.
CRect CColorPickerLayout::SwatchRect(const CRect& rcItem) const
{
    return CRect{rcItem.left + 3, rcItem.top + 3, rcItem.right - 3 - m_nArrowWidth, rcItem.bottom - 3 + 1};
}
