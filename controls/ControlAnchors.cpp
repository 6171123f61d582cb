/*
 * Keeps widgets placed relative to a resizable window. Record stores their rectangles and the
 * layout size, and Place derives new geometry from those through ResizedRect.
 */
#include "controls/ControlAnchors.h"

void CControlAnchors::Add(QWidget* pControl, uint32_t dwFlags)
{
    m_Anchors.push_back({pControl, AfxResizeData{-1, dwFlags, CRect{}}});
}

void CControlAnchors::Record(QSize szLaidOut)
{
    m_szLaidOut = {szLaidOut.width(), szLaidOut.height()};
    for (CAnchor& anchor : m_Anchors) {
        if (const QWidget* pControl = anchor.pControl) {
            const QRect rc = pControl->geometry();
            // QRect::right() is one less than left plus width, so the exclusive edge comes from
            // the width: left 10, width 20 gives 30.
            anchor.data.rcInitial = {rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
        }
    }
    m_bRecorded = true;
}

void CControlAnchors::Place(QSize szWindow) const
{
    if (!m_bRecorded)
        return;
    for (const CAnchor& anchor : m_Anchors) {
        if (QWidget* pControl = anchor.pControl) {
            const CRect rc =
                ResizedRect(anchor.data, anchor.data.rcInitial, m_szLaidOut, szWindow.width(), szWindow.height());
            pControl->setGeometry(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        }
    }
}
