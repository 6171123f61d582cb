/*
 * Draws the palette into an image kept in step with the highlighted cells. DrawAll lays down the
 * background, the colour cells, the More Colors cell and the outer frame; afterwards DrawCell
 * repaints single cells in place. Cell positions come from the layout, which is held by reference
 * and must outlive the canvas.
 */
#include "controls/ColorPopupCanvas.h"

#include "controls/NamedColors.h"
#include "controls/QtColors.h"

#include <QPainter>

namespace {

const QColor g_clrHotFill(252, 241, 194);
const QColor g_clrHotFrame(242, 149, 54);

QRect QRectOf(const CRect& rc)
{
    return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

// Shrinks the rectangle by n on each of its four sides.
CRect Deflated(const CRect& rc, int32_t n)
{
    return CRect{rc.left + n, rc.top + n, rc.right - n, rc.bottom - n};
}

// A one-pixel line on the inner border of rc, as the desktop frames a rectangle.
void FrameRect(QPainter& painter, const QRect& rc, const QColor& color)
{
    painter.setPen(QPen(color, 0));
    painter.setBrush(Qt::NoBrush);
    // The outline adds one pixel to width and height, so it is drawn one smaller to stay inside
    // rc.
    painter.drawRect(rc.adjusted(0, 0, -1, -1));
}

// Covers the whole rectangle in both cases, so it also wipes out an earlier highlight.
void FillCellBackground(QPainter& painter, const QRect& rc, bool bHighlighted, const QColor& clrWindow)
{
    if (bHighlighted) {
        painter.fillRect(rc, g_clrHotFill);
        FrameRect(painter, rc, g_clrHotFrame);
    } else {
        painter.fillRect(rc, clrWindow);
    }
}

}  // namespace

CColorPopupCanvas::CColorPopupCanvas(const CColorPopupLayout& layout, const CPopupColors& colors, const QFont& font,
                                     const QString& strMoreText, qreal dDevicePixelRatio)
    : m_layout(layout), m_colors(colors), m_font(font), m_strMoreText(strMoreText)
{
    const CSize sz = layout.WindowSize();
    // The image is allocated in device pixels, but once the ratio is set painters work in logical
    // units: 200 by 150 at ratio 1.5 gives 300 by 225 pixels.
    m_image = QImage(QSize(sz.cx, sz.cy) * dDevicePixelRatio, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(dDevicePixelRatio);
}

void CColorPopupCanvas::DrawAll(int32_t nHover, int32_t nStart)
{
    QPainter painter(&m_image);
    const CSize sz = m_layout.WindowSize();
    const QRect rcClient(0, 0, sz.cx, sz.cy);
    painter.fillRect(rcClient, m_colors.m_clrWindow);
    for (int32_t i = 0; i < g_nNamedColorCount; ++i)
        DrawColorCell(painter, i, i == nHover || i == nStart);
    DrawMoreColorsCell(painter, nHover == g_nMoreColorsCell || nStart == g_nMoreColorsCell);
    // Comes last so that no cell fill can cover the frame.
    FrameRect(painter, rcClient, m_colors.m_clrShadow);
}

void CColorPopupCanvas::DrawCell(int32_t nCell, bool bHighlighted)
{
    if (nCell == g_nNoCell)
        return;
    QPainter painter(&m_image);
    if (nCell == g_nMoreColorsCell)
        DrawMoreColorsCell(painter, bHighlighted);
    else
        DrawColorCell(painter, nCell, bHighlighted);
}

// The swatch lies one pixel more than the edge width inside the cell: with an edge of 2, a cell of
// 18 keeps a swatch of 12. The ring around it shows the highlight.
void CColorPopupCanvas::DrawColorCell(QPainter& painter, int32_t nCell, bool bHighlighted)
{
    const CRect rcCell = m_layout.CellRect(nCell);
    FillCellBackground(painter, QRectOf(rcCell), bHighlighted, m_colors.m_clrWindow);
    const QRect rcSwatch = QRectOf(Deflated(rcCell, m_layout.Edge() + 1));
    painter.fillRect(rcSwatch, ColorOf(s_NamedColors[nCell].crColor));
    FrameRect(painter, rcSwatch, m_colors.m_clrShadow);
}

void CColorPopupCanvas::DrawMoreColorsCell(QPainter& painter, bool bHighlighted)
{
    const CRect& rcMore = m_layout.MoreColorsRect();
    const int32_t nEdge = m_layout.Edge();
    CRect rcFill = rcMore;
    // The strip above the fill, two edges high, belongs to the separator, so the highlight does
    // not reach it.
    rcFill.top += 2 * nEdge;
    painter.fillRect(QRectOf(rcFill), m_colors.m_clrWindow);

    // The separator between the colours and the last cell.
    const int32_t nLeft = rcMore.left + 2 * nEdge;
    // drawLine includes its end point, while right lies just outside the rectangle, hence the
    // extra 1.
    const int32_t nRight = rcMore.right - 2 * nEdge - 1;
    painter.setPen(QPen(m_colors.m_clrShadow, 0));
    // A dark line with a light one directly below looks like an engraved groove.
    painter.drawLine(nLeft, rcMore.top, nRight, rcMore.top);
    painter.setPen(QPen(m_colors.m_clrHighlight, 0));
    painter.drawLine(nLeft, rcMore.top + 1, nRight, rcMore.top + 1);

    const QRect rcText = QRectOf(Deflated(rcFill, 1));
    FillCellBackground(painter, rcText, bHighlighted, m_colors.m_clrWindow);
    painter.setFont(m_font);
    painter.setPen(m_colors.m_clrText);
    painter.drawText(rcText, Qt::AlignCenter | Qt::TextSingleLine, m_strMoreText);
}
