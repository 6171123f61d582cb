/*
 * Holds the palette's arithmetic: cell rectangles, hit testing, key moves and the window's place
 * on the screen. Named colours are numbered row by row from 0, and the More Colors cell below them
 * has a number outside that range.
 */
#include "controls/ColorPopupLayout.h"

#include "controls/NamedColors.h"

#include <algorithm>

namespace {

constexpr int32_t g_nLastCell = g_nNamedColorCount - 1;

}  // namespace

// A colour that is not in the table starts on the More Colors cell.
int32_t StartCellOf(COLORREF crStart)
{
    const int32_t nIndex = FindNamedColor(crStart);
    return nIndex < 0 ? g_nMoreColorsCell : nIndex;
}

// The cell minimum of 2 * nEdge + 7 leaves a swatch of at least 5 pixels, as the canvas takes
// nEdge + 1 off each side. The window is as wide as the grid or the text needs, whichever is more.
CColorPopupLayout::CColorPopupLayout(int32_t nEdge, CSize textExtent)
    : m_nEdge(nEdge), m_nCellSize(std::max(g_nColorCellSize, 2 * nEdge + 7))
{
    const int32_t nGridWidth = g_nColorColumns * m_nCellSize + 2 * m_nEdge;
    const int32_t nGridHeight = g_nColorRows * m_nCellSize + 2 * m_nEdge;
    const int32_t nTextBoxHeight = textExtent.cy + 4 * m_nEdge + 2;
    const int32_t nWidth = std::max(nGridWidth, textExtent.cx + 2 * m_nEdge);
    m_rcMoreColors = CRect{m_nEdge, nGridHeight, nWidth - m_nEdge, nGridHeight + m_nEdge + nTextBoxHeight};
    m_szWindow = CSize{nWidth, nGridHeight + 2 * m_nEdge + m_nEdge + nTextBoxHeight};
}

CRect CColorPopupLayout::CellRect(int32_t nCell) const
{
    if (nCell == g_nMoreColorsCell)
        return m_rcMoreColors;
    const int32_t nLeft = (nCell % g_nColorColumns) * m_nCellSize + m_nEdge;
    const int32_t nTop = (nCell / g_nColorColumns) * m_nCellSize + m_nEdge;
    return CRect{nLeft, nTop, nLeft + m_nCellSize, nTop + m_nCellSize};
}

std::optional<int32_t> CColorPopupLayout::CellAt(int32_t x, int32_t y) const
{
    x -= m_nEdge;
    y -= m_nEdge;
    if (x >= m_rcMoreColors.left && x < m_rcMoreColors.right && y >= m_rcMoreColors.top && y < m_rcMoreColors.bottom)
        return g_nMoreColorsCell;
    // Tested before dividing, because integer division rounds towards zero and would put a small
    // negative offset into row or column 0.
    if (x < 0 || y < 0)
        return std::nullopt;
    const int32_t nRow = y / m_nCellSize;
    const int32_t nColumn = x / m_nCellSize;
    if (nRow >= g_nColorRows || nColumn >= g_nColorColumns)
        return std::nullopt;
    return nRow * g_nColorColumns + nColumn;
}

CRect FitPopupOnScreen(int32_t x, int32_t y, CSize szWindow, const CRect& rcScreen, int32_t nPickerHeight)
{
    CRect rc{x, y, x + szWindow.cx, y + szWindow.cy};
    // Right is corrected before left, so a popup wider than the screen keeps its left edge
    // visible.
    if (rc.right > rcScreen.right)
        OffsetRect(rc, rcScreen.right - rc.right, 0);
    if (rc.left < rcScreen.left)
        OffsetRect(rc, rcScreen.left - rc.left, 0);
    // Moves the popup above the picker: opened at y 1000 with height 200 and a picker 21 high, it
    // spans 779 to 979, ending at the picker's top.
    if (rc.bottom > rcScreen.bottom)
        OffsetRect(rc, 0, -(szWindow.cy + nPickerHeight));
    return rc;
}

// The cells form a ring through More Colors: left from cell 0 or right from the last one lands
// there, and the next key goes back to the last or first cell. Up and down also land there when
// they leave the grid.
int32_t CellAfterKey(int32_t nHover, EColorPopupKey eKey)
{
    if (nHover == g_nNoCell)
        return g_nMoreColorsCell;
    if (nHover == g_nMoreColorsCell)
        return eKey == EColorPopupKey::left || eKey == EColorPopupKey::up ? g_nLastCell : 0;
    int32_t nNext = nHover;
    switch (eKey) {
    case EColorPopupKey::left: nNext = nHover - 1; break;
    case EColorPopupKey::right: nNext = nHover + 1; break;
    case EColorPopupKey::up: nNext = nHover - g_nColorColumns; break;
    case EColorPopupKey::down: nNext = nHover + g_nColorColumns; break;
    }
    return nNext < 0 || nNext > g_nLastCell ? g_nMoreColorsCell : nNext;
}
