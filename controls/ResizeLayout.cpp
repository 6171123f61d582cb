/*
 * Computes a control's new rectangle from its recorded one and the growth of the client area, and
 * reads a resize map into a vector.
 */
#include "controls/ResizeLayout.h"

CRect ResizedRect(const AfxResizeData& record, const CRect& rcCurrent, CSize szInitialClient, int32_t cx, int32_t cy)
{
    CRect rc = rcCurrent;
    // The 64-bit difference cannot overflow before ClampToInt32 narrows the result.
    const int64_t dx = int64_t{cx} - szInitialClient.cx;
    const int64_t dy = int64_t{cy} - szInitialClient.cy;
    if ((record.dwFlags & (DLSZ_SIZE_X | DLSZ_MOVE_X)) != 0) {
        rc.right = ClampToInt32(record.rcInitial.right + dx);
        // With a control at 10 to 60 and a client width grown from 300 to 340, sizing gives 10 to
        // 100 and moving gives 50 to 100.
        if ((record.dwFlags & DLSZ_MOVE_X) != 0)
            rc.left = ClampToInt32(record.rcInitial.left + dx);
    }
    if ((record.dwFlags & (DLSZ_SIZE_Y | DLSZ_MOVE_Y)) != 0) {
        rc.bottom = ClampToInt32(record.rcInitial.bottom + dy);
        if ((record.dwFlags & DLSZ_MOVE_Y) != 0)
            rc.top = ClampToInt32(record.rcInitial.top + dy);
    }
    return rc;
}

std::vector<CResizeMapEntry> ReadResizeMap(const CResizeMapEntry* pMap)
{
    std::vector<CResizeMapEntry> entries;
    for (; pMap != nullptr && pMap->nID != -1; ++pMap)
        entries.push_back(*pMap);
    return entries;
}
