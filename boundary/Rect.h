#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// A rectangle in logical units; right and bottom lie just outside it.
struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    friend bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const CRect& a, const CRect& b) { return !(a == b); }
};

// An opaque native window id; 0 for none.
using HWindow = uintptr_t;

// A 64-bit coordinate brought back into the 32-bit range, saturating instead of wrapping.
inline int32_t ClampToInt32(int64_t nValue)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(nValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Moves the rectangle; coordinates saturate at the 32-bit limits.
inline void OffsetRect(CRect& rc, int32_t dx, int32_t dy)
{
    rc.left = ClampToInt32(int64_t{rc.left} + dx);
    rc.right = ClampToInt32(int64_t{rc.right} + dx);
    rc.top = ClampToInt32(int64_t{rc.top} + dy);
    rc.bottom = ClampToInt32(int64_t{rc.bottom} + dy);
}

inline bool IsRectEmpty(const CRect& rc)
{
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

// The common part of two rectangles; all zeros when they do not overlap.
inline CRect IntersectRect(const CRect& a, const CRect& b)
{
    const CRect rc{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
    return IsRectEmpty(rc) ? CRect{} : rc;
}
