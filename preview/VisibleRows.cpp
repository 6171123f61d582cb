#include "preview/VisibleRows.h"

#include <algorithm>

namespace {

int64_t FloorDiv(int64_t a, int64_t b)  // b > 0
{
    return a / b - (a % b < 0 ? 1 : 0);
}

int64_t CeilDiv(int64_t a, int64_t b)  // b > 0
{
    return -FloorDiv(-a, b);
}

}  // namespace

CRowRange VisibleRows(const CRowLayout& layout, int64_t nVisibleTop, int64_t nVisibleBottom)
{
    if (nVisibleBottom <= nVisibleTop || layout.m_nCount <= 0)
        return {};
    // Row i shows when start(i) + reachUp < visibleBottom and start(i) + reachDown > visibleTop.
    const int64_t nBelow = nVisibleBottom - layout.m_nTop - layout.m_nReachUp;  // start offset must be < this
    const int64_t nAbove = nVisibleTop - layout.m_nTop - layout.m_nReachDown;   // start offset must be > this
    const int64_t nStep = layout.m_nRowHeight;
    CRowRange range;
    if (nStep == 0) {
        range = (0 < nBelow && 0 > nAbove) ? CRowRange{0, layout.m_nCount} : CRowRange{};
    } else if (nStep > 0) {
        // i * step < nBelow and i * step > nAbove
        range = {FloorDiv(nAbove, nStep) + 1, CeilDiv(nBelow, nStep)};
    } else {
        // i * step = -i * |step|: i * |step| > -nBelow and i * |step| < -nAbove
        const int64_t nMagnitude = -nStep;
        range = {FloorDiv(-nBelow, nMagnitude) + 1, CeilDiv(-nAbove, nMagnitude)};
    }
    range.m_nFirst = std::clamp<int64_t>(range.m_nFirst, 0, layout.m_nCount);
    range.m_nEnd = std::clamp<int64_t>(range.m_nEnd, range.m_nFirst, layout.m_nCount);
    return range;
}
