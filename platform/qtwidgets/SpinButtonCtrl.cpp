/*
 * Both the arrows and the buddy's Up and Down keys end in Step, which reads the number from the
 * edit, adds the delta, clamps it and writes it back. The edit's text is thus the working value,
 * and m_nPos only backs it up. The buddy is looked up once, during construction, and its event
 * filter supplies the keys. Geometry is settled once, when the control is polished, and a timer
 * repeats the step while an arrow is held.
 */
#include "platform/qtwidgets/SpinButtonCtrl.h"

#include "platform/qtwidgets/DataExchange.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

constexpr int g_nRepeatDelayMs = 400;
constexpr int g_nRepeatIntervalMs = 60;

// The sibling created just before the control, when it is an edit.
QLineEdit* PreviousEdit(QWidget* pControl)
{
    QWidget* pParent = pControl->parentWidget();
    if (!pParent)
        return nullptr;
    QWidget* pPrevious = nullptr;
    for (QObject* pChild : pParent->children()) {
        if (pChild == pControl)
            break;
        if (auto* pWidget = qobject_cast<QWidget*>(pChild))
            pPrevious = pWidget;
    }
    return qobject_cast<QLineEdit*>(pPrevious);
}

}  // namespace

// The base constructor has already appended this control to the parent's children, so the search
// can stop at it.
CSpinButtonCtrl::CSpinButtonCtrl(QWidget* pParent) : QWidget(pParent), m_pBuddy(PreviousEdit(this))
{
    setFocusPolicy(Qt::NoFocus);
    if (m_pBuddy)
        m_pBuddy->installEventFilter(this);
    m_Repeat.setInterval(g_nRepeatIntervalMs);
    connect(&m_Repeat, &QTimer::timeout, this, [this] {
        // The press started the timer with the longer first delay, which replaced its interval;
        // from the first timeout on, steps follow every 60 ms.
        m_Repeat.setInterval(g_nRepeatIntervalMs);
        Step(m_nPressed);
    });
}

// Neither the position nor the buddy's text changes here; the new limits apply from the next step.
void CSpinButtonCtrl::SetRange(int32_t nLower, int32_t nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
}

QSize CSpinButtonCtrl::sizeHint() const
{
    return QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2, 20);
}

int32_t CSpinButtonCtrl::BuddyValue() const
{
    int32_t nValue = m_nPos;
    if (m_pBuddy)
        ParseExchangeInt(ToWide(m_pBuddy->text()), nValue);
    return nValue;
}

void CSpinButtonCtrl::Step(int nDelta)
{
    // The sum is formed in 64 bits so that stepping from the int32_t limits cannot overflow. With
    // the range 0 to 99, a typed 150 stepped down gives 149, then 99.
    const int64_t nNext = static_cast<int64_t>(BuddyValue()) + nDelta;
    // Ordering the limits first lets a reversed range work, since std::clamp requires low not
    // above high.
    m_nPos =
        static_cast<int32_t>(std::clamp<int64_t>(nNext, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper)));
    if (m_pBuddy) {
        m_pBuddy->setText(QString::number(m_nPos));
        m_pBuddy->selectAll();
    }
}

void CSpinButtonCtrl::AlignWithBuddy()
{
    if (m_bAligned || !m_pBuddy)
        return;
    // A second pass would take the width from the buddy again.
    m_bAligned = true;
    const QRect rcBuddy = m_pBuddy->geometry();
    const int nWidth = std::min(sizeHint().width(), rcBuddy.width() / 2);
    m_pBuddy->setGeometry(rcBuddy.adjusted(0, 0, -nWidth, 0));
    // QRect::right() is the last column inside, hence the + 1: a buddy at 70, 40 wide, with a
    // width of 18 here, keeps 70 to 91 and the control starts at 92.
    setGeometry(rcBuddy.right() + 1 - nWidth, rcBuddy.top(), nWidth, rcBuddy.height());
}

bool CSpinButtonCtrl::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Polish)
        AlignWithBuddy();
    return QWidget::event(pEvent);
}

bool CSpinButtonCtrl::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The event's type first: while the buddy is being destroyed it is no edit any more.
    if (pEvent->type() == QEvent::KeyPress && pWatched == m_pBuddy) {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if (nKey == Qt::Key_Up || nKey == Qt::Key_Down) {
            Step(nKey == Qt::Key_Up ? 1 : -1);
            // The key is consumed, so the edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

int CSpinButtonCtrl::ArrowAt(const QPoint& ptAt) const
{
    if (!rect().contains(ptAt))
        return 0;
    // The same split as in paintEvent: at height 21, rows 0 to 9 are the upper arrow and 10 to 20
    // the lower.
    return ptAt.y() < height() / 2 ? 1 : -1;
}

void CSpinButtonCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton || !isEnabled())
        return;
    m_nPressed = ArrowAt(pEvent->position().toPoint());
    if (m_nPressed == 0)
        return;
    Step(m_nPressed);
    m_Repeat.start(g_nRepeatDelayMs);
    update();
}

void CSpinButtonCtrl::mouseReleaseEvent(QMouseEvent*)
{
    m_Repeat.stop();
    m_nPressed = 0;
    update();
}

void CSpinButtonCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int nHalf = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), nHalf), QRect(0, nHalf, width(), height() - nHalf)};
    for (int n = 0; n < 2; ++n) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[n];
        const bool bPressed = m_nPressed == (n == 0 ? 1 : -1);
        button.state |= bPressed ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[n].adjusted(3, 2, -3, -2);
        style()->drawPrimitive(n == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &painter,
                               this);
    }
}
