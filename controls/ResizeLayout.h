#pragma once
// Where the controls of a resizable dialog go: each control named in the dialog's resize map keeps
// the rectangle it had when resizing was set up, and its edges follow the dialog's right and bottom
// edges by the flags. Every layout starts from those recorded rectangles, so resizing again and
// again never accumulates rounding. Plain code: the dialog only places what this computes.

#include "boundary/DrawingContext.h"  // CSize
#include "boundary/Rect.h"

#include <cstdint>
#include <vector>

// Resize flags of a map entry.
constexpr uint32_t DLSZ_SIZE_X = 0x0001;   // the right edge follows the dialog's right edge
constexpr uint32_t DLSZ_SIZE_Y = 0x0002;   // the bottom edge follows the dialog's bottom edge
constexpr uint32_t DLSZ_MOVE_X = 0x0004;   // moves with the right edge, keeping its width
constexpr uint32_t DLSZ_MOVE_Y = 0x0008;   // moves with the bottom edge, keeping its height
constexpr uint32_t DLSZ_REPAINT = 0x0010;  // repainted whenever it is placed
constexpr uint32_t DLSZ_GRIPPER = 0x4000;  // the record of the size grip
constexpr uint32_t DLSZ_PLACEMENT = 0x001F;

// The size grip's control number.
constexpr int ATL_IDW_STATUS_BAR = 0xE801;

// A resize map entry; a map ends with the entry {-1, 0}.
struct CResizeMapEntry {
    int nID;
    uint32_t dwFlags;
};

// The record kept per control: its rectangle in client coordinates at set-up.
struct AfxResizeData {
    int nID;
    uint32_t dwFlags;
    CRect rcInitial;
};

// The control's rectangle for the client size (cx, cy): edges that no flag moves stay where
// rcCurrent has them.
CRect ResizedRect(const AfxResizeData& record, const CRect& rcCurrent, CSize szInitialClient, int32_t cx, int32_t cy);

// True when the record's flags ask for the control to be placed at all.
inline bool IsPlaced(const AfxResizeData& record)
{
    return (record.dwFlags & DLSZ_PLACEMENT) != 0;
}

// The entries of a map up to its end pair.
std::vector<CResizeMapEntry> ReadResizeMap(const CResizeMapEntry* pMap);
