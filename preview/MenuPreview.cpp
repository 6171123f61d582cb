#include "preview/MenuPreview.h"

#include "model/IconTable.h"
#include "preview/PreviewFonts.h"
#include "preview/VisibleRows.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr std::u16string_view g_strMeasureText = u"XYxy";
constexpr int32_t g_nArrowHeight = 8;  // the box the arrow is centred in, one pixel above it
constexpr int32_t g_nArrowInset = 6;   // from the right padding
constexpr int32_t g_nIconGap = 4;      // between the icon square and the caption

}  // namespace

CMenuPreview::CMenuPreview(const CStyleSettings& style, const std::vector<CMenuItem>& items)
    : m_style(style), m_Items(items)
{
}

int32_t CMenuPreview::Draw(CDrawingContext& dc, const CRect& rcObject) const
{
    // The clip region is in device coordinates; the clip box's corner is where the logical origin of
    // the object's surface lies on the device.
    const CRect rcClipBox = dc.GetClipBox();
    CRect rcRegion = rcObject;
    OffsetRect(rcRegion, -rcClipBox.left, -rcClipBox.top);
    const CGdiHandle hRegion = dc.CreateRectRgn(rcRegion);
    dc.SelectClipRgn(hRegion);
    dc.DeleteObject(hRegion);  // the context keeps its own copy

    const CFontDescription guiFont = DefaultGuiFont(dc);
    const int32_t nFontHeight = PreviewFontHeight(m_style.m_nFontSize, dc.GetLogPixelsY());
    const CGdiHandle hCaptionFont = dc.CreateFontIndirect(CaptionFont(guiFont, m_style, nFontHeight));
    const CGdiHandle hIconFont = dc.CreateFontIndirect(IconFont(nFontHeight));

    const CGdiHandle hOldFont = dc.SelectObject(hCaptionFont);
    const COLORREF crOldText = dc.SetTextColor(m_style.m_crText);
    const EBackgroundMode eOldMode = dc.SetBkMode(EBackgroundMode::transparent);

    const CRowMetrics metrics = MeasureRows(dc);
    DrawRows(dc, rcObject, metrics, hCaptionFont, hIconFont);

    dc.SelectObject(hOldFont);
    dc.SetBkMode(eOldMode);
    dc.SetTextColor(crOldText);
    dc.DeleteObject(hCaptionFont);
    dc.DeleteObject(hIconFont);
    dc.SelectClipRgn({});
    return ClampToInt32(metrics.m_nRowHeight);
}

CMenuPreview::CRowMetrics CMenuPreview::MeasureRows(CDrawingContext& dc) const
{
    CRowMetrics metrics;
    metrics.m_nTextHeight = dc.GetTextExtent(g_strMeasureText).cy;
    metrics.m_nRowHeight = int64_t{metrics.m_nTextHeight} + m_style.m_nPaddingTop + m_style.m_nPaddingBottom;
    return metrics;
}

// How far above and below its start a row can paint: the row itself, the caption's rectangle (the
// row moved down by the top padding), the arrow and the icon square. Paddings may be negative, so
// none of them is assumed to lie inside the row.
int64_t CMenuPreview::ReachUp(const CRowMetrics& metrics) const
{
    const int64_t nH = metrics.m_nRowHeight;
    const int64_t nS = metrics.m_nTextHeight;
    const int64_t nTop = m_style.m_nPaddingTop;
    return std::min({int64_t{0}, nH, nTop, nTop + nH, (nH - g_nArrowHeight) / 2 + 1, (nH - nS) / 2});
}

int64_t CMenuPreview::ReachDown(const CRowMetrics& metrics) const
{
    const int64_t nH = metrics.m_nRowHeight;
    const int64_t nS = metrics.m_nTextHeight;
    const int64_t nTop = m_style.m_nPaddingTop;
    return std::max({int64_t{0}, nH, nTop, nTop + nH, (nH - g_nArrowHeight) / 2 + g_nArrowHeight, (nH - nS) / 2 + nS});
}

void CMenuPreview::DrawRows(CDrawingContext& dc, const CRect& rcObject, const CRowMetrics& metrics,
                            CGdiHandle hCaptionFont, CGdiHandle hIconFont) const
{
    // Rows below the object, or above what the host repaints, are clipped away whole: skipping them
    // keeps a long menu as cheap to paint as the rows that show.
    const CRect rcVisible = dc.GetClipBox();
    const CRowLayout layout{static_cast<int64_t>(m_Items.size()), rcObject.top, metrics.m_nRowHeight, ReachUp(metrics),
                            ReachDown(metrics)};
    const CRowRange rows = VisibleRows(layout, rcVisible.top, rcVisible.bottom);
    for (int64_t i = rows.m_nFirst; i < rows.m_nEnd; ++i) {
        const int64_t nY = rcObject.top + i * metrics.m_nRowHeight;
        const CRect rcRow{rcObject.left, ClampToInt32(nY), rcObject.right, ClampToInt32(nY + metrics.m_nRowHeight)};
        DrawRow(dc, m_Items[static_cast<size_t>(i)], rcRow, metrics, hCaptionFont, hIconFont);
    }
}

void CMenuPreview::DrawRow(CDrawingContext& dc, const CMenuItem& item, const CRect& rcRow, const CRowMetrics& metrics,
                           CGdiHandle hCaptionFont, CGdiHandle hIconFont) const
{
    const int64_t nH = metrics.m_nRowHeight;
    const int32_t nS = metrics.m_nTextHeight;
    dc.SetTextColor(m_style.m_crText);
    FillRow(dc, rcRow);

    if (!item.m_Children.empty()) {
        const int64_t nArrowX = int64_t{rcRow.right} - m_style.m_nPaddingRight - g_nArrowInset;
        DrawArrow(dc, ClampToInt32(nArrowX), ClampToInt32(rcRow.top + (nH - g_nArrowHeight) / 2), m_style.m_crText);
    }

    const bool bHasIcon = !item.m_strIcon.empty();
    CRect rcText = rcRow;
    OffsetRect(rcText, m_style.m_nPaddingLeft, m_style.m_nPaddingTop);
    if (bHasIcon)
        rcText.left = ClampToInt32(int64_t{rcText.left} + nS + g_nIconGap);
    dc.DrawText(item.m_strText.View(), rcText, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX);

    if (bHasIcon) {
        const int64_t nLeft = int64_t{rcRow.left} + m_style.m_nPaddingLeft;
        const int64_t nTop = rcRow.top + (nH - nS) / 2;
        const CRect rcIcon{ClampToInt32(nLeft), ClampToInt32(nTop), ClampToInt32(nLeft + nS), ClampToInt32(nTop + nS)};
        dc.SelectObject(hIconFont);
        const std::u16string strGlyph = GlyphByName(item.m_strIcon.View());
        if (!strGlyph.empty())
            dc.DrawText(strGlyph, rcIcon, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        dc.SelectObject(hCaptionFont);
    }
}

void CMenuPreview::FillRow(CDrawingContext& dc, const CRect& rcRow) const
{
    // No colour leaves the row to whatever the host painted: the empty brush fills nothing.
    const bool bNoColour = m_style.m_crBackground == CLR_DEFAULT;
    const CGdiHandle hPen = dc.CreatePen(EPenStyle::insideFrame, 1, m_style.m_crBackground);
    const CGdiHandle hBrush =
        bNoColour ? dc.GetStockObject(EStockObject::nullBrush) : dc.CreateSolidBrush(m_style.m_crBackground);
    const CGdiHandle hOldPen = dc.SelectObject(hPen);
    const CGdiHandle hOldBrush = dc.SelectObject(hBrush);
    dc.Rectangle(rcRow);
    dc.SelectObject(hOldPen);
    dc.SelectObject(hOldBrush);
    dc.DeleteObject(hPen);
    if (!bNoColour)
        dc.DeleteObject(hBrush);
}

void CMenuPreview::DrawArrow(CDrawingContext& dc, int32_t x, int32_t y, COLORREF crColour)
{
    // Column x + c holds rows y + c to y + 8 - c.
    for (int32_t c = 1; c <= 4; ++c) {
        for (int32_t r = c; r <= g_nArrowHeight - c; ++r)
            dc.SetPixel(ClampToInt32(int64_t{x} + c), ClampToInt32(int64_t{y} + r), crColour);
    }
}

void CMenuPreview::GetMinimumSize(CDrawingContext& dcScreen, int32_t& nWidth, int32_t& nHeight) const
{
    nWidth = 10;
    nHeight = 10;
    const int32_t nFontHeight = PreviewFontHeight(m_style.m_nFontSize, dcScreen.GetLogPixelsY());
    const CGdiHandle hFont = dcScreen.CreateFontIndirect(MeasuringFont(DefaultGuiFont(dcScreen), m_style, nFontHeight));
    const CGdiHandle hOldFont = dcScreen.SelectObject(hFont);
    const int32_t nTextHeight = dcScreen.GetTextExtent(g_strMeasureText).cy;
    dcScreen.SelectObject(hOldFont);
    dcScreen.DeleteObject(hFont);
    nHeight = ClampToInt32(int64_t{nTextHeight} + m_style.m_nPaddingTop + m_style.m_nPaddingBottom);
}
