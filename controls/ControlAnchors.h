#pragma once
// Controls that follow a window's right and bottom edges as it is resized, named by the widgets
// themselves (a page's group boxes have no number): each keeps the rectangle it had at the size the
// window was laid out for, and every placing starts from those, so resizing never accumulates.
//
//     m_Anchors.Add(pTree, DLSZ_SIZE_X | DLSZ_SIZE_Y);      // grows with the window
//     m_Anchors.Add(pAdd, DLSZ_MOVE_X);                      // keeps its size beside the tree
//     m_Anchors.Record(szTemplateClient);                    // the size the controls were placed for
//     ...in resizeEvent:
//     m_Anchors.Place(size());

#include "controls/ResizeLayout.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <vector>

class CControlAnchors {
public:
    void Add(QWidget* pControl, uint32_t dwFlags);
    // Takes every added control's rectangle as it is now, for a window of szLaidOut.
    void Record(QSize szLaidOut);
    // Places every control for a window of szWindow; nothing before Record.
    void Place(QSize szWindow) const;

private:
    struct CAnchor {
        QPointer<QWidget> pControl;
        AfxResizeData data;
    };
    std::vector<CAnchor> m_Anchors;
    CSize m_szLaidOut{0, 0};
    bool m_bRecorded = false;
};
