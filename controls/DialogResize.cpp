/*
 * Lays out a dialog's controls again from records of where they stood at set-up. InitResize
 * captures the client size, the control rectangles and an optional grip; afterwards resizeEvent
 * and changeEvent hand the current size to UpdateLayout, which works out each control's place from
 * its record. Both events leave the controls alone until InitResize has finished, so the controls
 * must stand at their starting places when it is called.
 */
#include "controls/DialogResize.h"

#include <QEvent>
#include <QResizeEvent>
#include <QSizeGrip>

namespace {

CRect ToRect(const QRect& rc)
{
    return {rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
}

QRect ToQRect(const CRect& rc)
{
    return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

}  // namespace

CDialogResize::CDialogResize(int nIDTemplate, QWidget* pParent) : CDialog(nIDTemplate, pParent) {}

const CResizeMapEntry* CDialogResize::GetResizeMap() const
{
    static const CResizeMapEntry g_EmptyMap[] = {{-1, 0}};
    return g_EmptyMap;
}

void CDialogResize::ForceStyle(uint32_t dwForceStyle)
{
    // Styles accumulate: a flag forced once stays set when a later call leaves it out.
    m_dwStyle |= dwForceStyle;
    if ((m_dwStyle & WS_THICKFRAME) != 0) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    }
    if ((m_dwStyle & WS_MAXIMIZEBOX) != 0)
        setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}

void CDialogResize::InitResize(bool bAddSizeGrip, bool bUseMinTrackSize, uint32_t dwForceStyle)
{
    // This comes first because a thick frame resets the minimum size to 0, which would undo the
    // minimum set further down.
    ForceStyle(dwForceStyle);
    m_ResizeRecords.clear();
    m_ptMinSize = {-1, -1};
    m_szInitialClient = {width(), height()};
    m_bSizeGrip = false;

    // A control that already has the status bar's number takes the corner, and no grip is made.
    if (bAddSizeGrip && GetDlgItem(ATL_IDW_STATUS_BAR) == nullptr) {
        m_wndSizeGrip = new QSizeGrip(this);
        SetControlId(m_wndSizeGrip, ATL_IDW_STATUS_BAR);
        const QSize szGrip = m_wndSizeGrip->sizeHint();
        m_wndSizeGrip->setGeometry(QRect(QPoint(width() - szGrip.width(), height() - szGrip.height()), szGrip));
        m_wndSizeGrip->show();
        m_bSizeGrip = true;
        m_ResizeRecords.push_back({ATL_IDW_STATUS_BAR, DLSZ_MOVE_X | DLSZ_MOVE_Y | DLSZ_REPAINT | DLSZ_GRIPPER,
                                   ToRect(m_wndSizeGrip->geometry())});
    }
    if (bUseMinTrackSize) {
        // The frame may not be known yet, so the result is held to at least the client size.
        const QSize szWindow = frameGeometry().size().expandedTo(size());
        m_ptMinSize = {szWindow.width(), szWindow.height()};
        // Qt bounds the client area; the frame takes what the window has beyond it.
        setMinimumSize(size());
    }
    for (const CResizeMapEntry& entry : ReadResizeMap(GetResizeMap())) {
        // A map entry whose control does not exist gets no record.
        if (const QWidget* pControl = GetDlgItem(entry.nID))
            m_ResizeRecords.push_back({entry.nID, entry.dwFlags, ToRect(pControl->geometry())});
    }
    m_bResizeReady = true;
}

void CDialogResize::UpdateLayout(int32_t cx, int32_t cy)
{
    for (const AfxResizeData& record : m_ResizeRecords) {
        // Controls are looked up by number on each pass, so one that has gone since set-up is
        // skipped.
        QWidget* pControl = GetDlgItem(record.nID);
        if (pControl == nullptr)
            continue;
        const CRect rc = ResizedRect(record, ToRect(pControl->geometry()), m_szInitialClient, cx, cy);
        if ((record.dwFlags & DLSZ_REPAINT) != 0)
            pControl->update();
        if (IsPlaced(record))
            pControl->setGeometry(ToQRect(rc));
    }
    update();
}

void CDialogResize::resizeEvent(QResizeEvent* pEvent)
{
    CDialog::resizeEvent(pEvent);
    // A minimised window has no useful client size to lay out for.
    if (m_bResizeReady && !isMinimized())
        UpdateLayout(pEvent->size().width(), pEvent->size().height());
}

void CDialogResize::changeEvent(QEvent* pEvent)
{
    CDialog::changeEvent(pEvent);
    // m_bSizeGrip tells that InitResize made the grip; the QPointer turns null if the grip is
    // destroyed.
    if (pEvent->type() != QEvent::WindowStateChange || !m_bResizeReady || !m_bSizeGrip || m_wndSizeGrip == nullptr)
        return;
    if (isMaximized())
        m_wndSizeGrip->hide();
    else if (!isMinimized())
        m_wndSizeGrip->show();
    if (!isMinimized())
        UpdateLayout(width(), height());
}
