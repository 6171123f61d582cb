#pragma once
// Where everything of the colour popup lies, which cell a point or a key leads to, and where the
// popup goes on the screen: decisions without a window, so that tests and any toolkit share them.

#include "boundary/DrawingContext.h"
#include "boundary/Rect.h"

#include <cstdint>
#include <optional>

inline constexpr int32_t g_nColorColumns = 14;
inline constexpr int32_t g_nColorRows = 10;  // 140 colours / 14 columns, rounded up
inline constexpr int32_t g_nColorCellSize = 18;
// Cell numbers besides the colours 0 to 139.
inline constexpr int32_t g_nMoreColorsCell = -2;
inline constexpr int32_t g_nNoCell = -1;

// The cell highlighted as the start: the first entry of crStart, or "More Colors..." for a colour
// that is not in the table.
int32_t StartCellOf(COLORREF crStart);

class CColorPopupLayout {
public:
    // nEdge: the system's edge width; textExtent: the "More Colors..." text in the popup's font.
    CColorPopupLayout(int32_t nEdge, CSize textExtent);

    int32_t Edge() const { return m_nEdge; }
    int32_t CellSize() const { return m_nCellSize; }
    // Client rectangles, origin at the popup's top left.
    CRect CellRect(int32_t nCell) const;  // a colour cell or g_nMoreColorsCell
    const CRect& MoreColorsRect() const { return m_rcMoreColors; }
    CSize WindowSize() const { return m_szWindow; }

    // The cell under a client point; nothing when the point lies outside the grid and the last cell,
    // which leaves the hover as it is.
    std::optional<int32_t> CellAt(int32_t x, int32_t y) const;

private:
    int32_t m_nEdge;
    int32_t m_nCellSize;
    CRect m_rcMoreColors;
    CSize m_szWindow;
};

// The popup's window rectangle at (x, y), the picker's lower left corner, moved to stay on the screen
// rcScreen: first back from the right edge, then off the left edge, and directly above the picker
// when it would pass the bottom.
CRect FitPopupOnScreen(int32_t x, int32_t y, CSize szWindow, const CRect& rcScreen, int32_t nPickerHeight);

enum class EColorPopupKey : uint8_t { left, right, up, down };

// The cell an arrow key moves the hover to from nHover (a colour, g_nMoreColorsCell or g_nNoCell).
int32_t CellAfterKey(int32_t nHover, EColorPopupKey eKey);
