#pragma once
// Which rows of the picture can show at all. Row i starts at nTop + i * nRowHeight and paints
// nothing outside [its start + nReachUp, its start + nReachDown); a row whose reach misses the
// visible band [nVisibleTop, nVisibleBottom) cannot be seen, so drawing it is wasted work.

#include <cstdint>

struct CRowRange {
    int64_t m_nFirst = 0;  // the first row that may show
    int64_t m_nEnd = 0;    // one past the last

    bool empty() const { return m_nEnd <= m_nFirst; }
};

struct CRowLayout {
    int64_t m_nCount = 0;
    int64_t m_nTop = 0;
    int64_t m_nRowHeight = 0;  // may be zero or negative with negative paddings
    int64_t m_nReachUp = 0;    // <= 0
    int64_t m_nReachDown = 0;  // >= 0
};

CRowRange VisibleRows(const CRowLayout& layout, int64_t nVisibleTop, int64_t nVisibleBottom);
