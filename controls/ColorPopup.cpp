/*
 * Runs the drop-down palette from its creation to its own deletion. The constructor lays out,
 * places, draws and shows the window, then grabs mouse and keyboard. Mouse moves and arrow keys go
 * through ChangeHover, which redraws the old and the new cell and reports the colour. A release or
 * a confirming key leads to EndWithOk, while Escape, a release outside, deactivation or closing
 * leads to Cancel. Listeners may delete the popup during a signal, so both methods check a
 * QPointer before they touch it again.
 */
#include "controls/ColorPopup.h"

#include "controls/ControlMetrics.h"
#include "controls/NamedColors.h"
#include "platform/qtwidgets/NativeDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QToolTip>

namespace {

QRect QRectOf(const CRect& rc)
{
    return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

CSize TextExtentOf(const QFont& font, const QString& strText)
{
    const QFontMetrics metrics(font);
    return CSize{metrics.horizontalAdvance(strText), metrics.height()};
}

CPopupColors PopupColorsOf(const QPalette& palette)
{
    return CPopupColors{palette.color(QPalette::Base), palette.color(QPalette::Dark), palette.color(QPalette::Light),
                        palette.color(QPalette::Text)};
}

}  // namespace

// The order of the steps matters: the font is set before the text is measured, the layout exists
// before the window is placed and drawn, and the picture is finished before show() can cause a
// paint.
CColorPopup::CColorPopup(const QPoint& ptOrigin, COLORREF crStart, QWidget* pPicker, const QString& strMoreText,
                         bool bFromKeyboard)
    : QWidget(pPicker, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      m_crStart(crStart),
      m_crPicked(crStart),
      m_nStart(StartCellOf(crStart))
{
    // Opened by mouse, the popup has no hover cell until the pointer reaches one; the start cell
    // is highlighted either way.
    if (bFromKeyboard)
        m_nHover = m_nStart;
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(QApplication::font("QMessageBox"));

    m_pLayout = std::make_unique<CColorPopupLayout>(EdgeWidthOf(*style()), TextExtentOf(font(), strMoreText));
    const CSize szWindow = m_pLayout->WindowSize();
    setFixedSize(szWindow.cx, szWindow.cy);
    PlaceOnScreen(ptOrigin, pPicker ? pPicker->height() : 0);
    m_pCanvas = std::make_unique<CColorPopupCanvas>(*m_pLayout, PopupColorsOf(palette()), font(), strMoreText,
                                                    devicePixelRatioF());
    m_pCanvas->DrawAll(m_nHover, m_nStart);

    // Deactivating the application cancels the popup.
    qApp->installEventFilter(this);
    show();
    activateWindow();
    setFocus(Qt::PopupFocusReason);
    // Qt lets only visible widgets grab the mouse, so this has to follow show().
    Capture();
}

CColorPopup::~CColorPopup()
{
    ReleaseCapture();
}

void CColorPopup::PlaceOnScreen(const QPoint& ptOrigin, int32_t nPickerHeight)
{
    const QScreen* pScreen = QGuiApplication::screenAt(ptOrigin);
    // The origin can lie off every screen when the picker is partly dragged out of view.
    if (!pScreen)
        pScreen = screen();
    // QRect::right() is the last column inside, 1919 on a screen 1920 wide at 0, whereas CRect
    // needs 1920; hence left plus width below.
    const QRect rcScreen = pScreen->geometry();
    const CRect rcWindow = FitPopupOnScreen(ptOrigin.x(), ptOrigin.y(), m_pLayout->WindowSize(),
                                            CRect{rcScreen.left(), rcScreen.top(), rcScreen.left() + rcScreen.width(),
                                                  rcScreen.top() + rcScreen.height()},
                                            nPickerHeight);
    move(rcWindow.left, rcWindow.top);
}

void CColorPopup::Capture()
{
    grabMouse();
    grabKeyboard();
}

// Gives up just the grabs this popup holds, so repeated calls, and the one from the destructor, do
// not disturb another widget's grab.
void CColorPopup::ReleaseCapture()
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    if (QWidget::keyboardGrabber() == this)
        releaseKeyboard();
}

// Tooltips are answered here; all else goes to QWidget first. The mouse is not taken back while
// the colour dialog is up, since the dialog needs it, nor after Destroy.
bool CColorPopup::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::ToolTip) {
        const auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        ShowCellTooltip(pHelp->pos(), pHelp->globalPos());
        return true;
    }
    // Handling an event may delete the popup (its deferred deletion, or a listener of its signals).
    const QPointer<CColorPopup> pSelf(this);
    const bool bHandled = QWidget::event(pEvent);
    // Another window that took the mouse while the popup is up gives it back.
    if (pSelf && !m_bDestroyed && !m_bColorDialogUp && isVisible() && QWidget::mouseGrabber() &&
        QWidget::mouseGrabber() != this)
        grabMouse();
    return bHandled;
}

// A filter on qApp sees the events of every object in the application, hence the test of pWatched.
// The event itself is passed on.
bool CColorPopup::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == qApp && pEvent->type() == QEvent::ApplicationDeactivate && !m_bDestroyed)
        Cancel();
    return QWidget::eventFilter(pWatched, pEvent);
}

void CColorPopup::ShowCellTooltip(const QPoint& ptClient, const QPoint& ptGlobal)
{
    const std::optional<int32_t> nCell = m_pLayout->CellAt(ptClient.x(), ptClient.y());
    // The More Colors cell has a negative number and no entry in the colour table, so it gets no
    // tip.
    if (!nCell || *nCell < 0) {
        QToolTip::hideText();
        return;
    }
    const std::u16string_view strName = s_NamedColors[*nCell].strName;
    // Given the cell's rectangle, Qt hides the tip as soon as the pointer leaves that cell.
    QToolTip::showText(ptGlobal, QString::fromUtf16(strName.data(), static_cast<qsizetype>(strName.size())), this,
                       QRectOf(m_pLayout->CellRect(*nCell)));
}

void CColorPopup::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    const QRect rc = pEvent->rect();
    // The source rectangle is in image pixels, the target in logical units: at ratio 1.5 a target
    // 20 wide at x 10 reads 30 pixels from x 15.
    const qreal dRatio = m_pCanvas->Image().devicePixelRatio();
    painter.drawImage(rc, m_pCanvas->Image(),
                      QRectF(rc.x() * dRatio, rc.y() * dRatio, rc.width() * dRatio, rc.height() * dRatio));
}

void CColorPopup::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    const std::optional<int32_t> nCell = m_pLayout->CellAt(pt.x(), pt.y());
    // Off the cells the last hover stays, so a release on the margin still chooses that cell.
    if (nCell && *nCell != m_nHover)
        ChangeHover(*nCell);
}

void CColorPopup::mousePressEvent(QMouseEvent* pEvent)
{
    // The choice is made when the button comes up.
    pEvent->accept();
}

void CColorPopup::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
        return;
    // The popup is a window of its own, so geometry() is in screen coordinates, like the event's
    // global position.
    if (geometry().contains(pEvent->globalPosition().toPoint()))
        EndWithOk();
    else
        Cancel();
}

void CColorPopup::keyPressEvent(QKeyEvent* pEvent)
{
    switch (pEvent->key()) {
    case Qt::Key_Left: ChangeHover(CellAfterKey(m_nHover, EColorPopupKey::left)); break;
    case Qt::Key_Right: ChangeHover(CellAfterKey(m_nHover, EColorPopupKey::right)); break;
    case Qt::Key_Up: ChangeHover(CellAfterKey(m_nHover, EColorPopupKey::up)); break;
    case Qt::Key_Down: ChangeHover(CellAfterKey(m_nHover, EColorPopupKey::down)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: EndWithOk(); break;
    case Qt::Key_Escape: Cancel(); break;
    default: QWidget::keyPressEvent(pEvent); break;
    }
}

// This release lasts: event() grabs again only if some other widget holds the mouse.
void CColorPopup::focusOutEvent(QFocusEvent* pEvent)
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    QWidget::focusOutEvent(pEvent);
}

void CColorPopup::closeEvent(QCloseEvent* pEvent)
{
    // Closed from outside, by the window system: that is a cancel too.
    if (!m_bDestroyed && !m_bColorDialogUp)
        Cancel();
    QWidget::closeEvent(pEvent);
}

// nCell must be a real cell, not g_nNoCell, because its rectangle and colour are looked up.
void CColorPopup::ChangeHover(int32_t nCell)
{
    const int32_t nPrevious = m_nHover;
    m_nHover = nCell;
    // The start cell keeps its highlight when the hover leaves it.
    m_pCanvas->DrawCell(nPrevious, nPrevious == m_nStart);
    m_pCanvas->DrawCell(m_nHover, true);
    if (nPrevious != g_nNoCell)
        update(QRectOf(m_pLayout->CellRect(nPrevious)));
    update(QRectOf(m_pLayout->CellRect(m_nHover)));

    // This cell has no colour of its own, so listeners see the start colour again; m_crPicked
    // waits for the dialog's answer.
    if (m_nHover == g_nMoreColorsCell) {
        emit ColorHover(m_crStart, 0);
    } else {
        m_crPicked = s_NamedColors[m_nHover].crColor;
        emit ColorHover(m_crPicked, 0);
    }
}

// Without any hover m_crPicked is still the start colour, so confirming at once returns that.
void CColorPopup::EndWithOk()
{
    ReleaseCapture();
    const QPointer<CColorPopup> pSelf(this);
    if (m_nHover == g_nMoreColorsCell) {
        // While this is set Cancel reports but does not destroy, because this method is still
        // waiting inside the dialog.
        m_bColorDialogUp = true;
        const std::optional<COLORREF> crChosen = ChooseSystemColor(this, m_crStart);
        if (!pSelf)
            return;
        // Must be cleared before Cancel, which would otherwise leave the popup alive.
        m_bColorDialogUp = false;
        if (!crChosen) {
            Cancel();
            return;
        }
        m_crPicked = *crChosen;
    }
    emit ColorOk(m_crPicked, 0);
    if (pSelf)
        Destroy();
}

void CColorPopup::Cancel()
{
    ReleaseCapture();
    const QPointer<CColorPopup> pSelf(this);
    m_crPicked = m_crStart;
    emit ColorCancel(m_crPicked, 0);
    if (pSelf && !m_bColorDialogUp)
        Destroy();
}

// The flag goes up before hide(), so events caused by hiding cannot cancel a second time. Deletion
// is deferred because this runs inside the popup's own event handlers.
void CColorPopup::Destroy()
{
    m_bDestroyed = true;
    qApp->removeEventFilter(this);
    hide();
    deleteLater();
}
