/*
 * Paints a button as a border, a colour swatch and a drop-down arrow, and runs the palette that
 * opens below it. A click, F4 or Alt+Down leads to OpenPopup, which creates the popup and connects
 * its three signals to the OnPopup handlers. Those handlers store the final colour and pass the
 * signals on with the control id. m_bPopupOpen spans the time from opening to choice or cancel and
 * keeps the arrow drawn as pressed. The geometry comes from m_layout, which is rebuilt when the
 * style changes.
 */
#include "controls/ColorPicker.h"

#include "controls/ColorPopup.h"
#include "controls/ControlMetrics.h"
#include "controls/QtColors.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

// The combo box's drop-down button in the visual style, and its normal and pressed states.
constexpr char16_t g_szComboBoxClass[] = u"COMBOBOX";
constexpr int32_t g_nDropDownButtonPart = 1;
constexpr int32_t g_nStateNormal = 1;
constexpr int32_t g_nStatePressed = 3;

// CRect's right and bottom lie outside the rectangle, so plain differences give the width and
// height that QRect expects.
QRect QRectOf(const CRect& rc)
{
    return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

}  // namespace

CColorPicker::CColorPicker(QWidget* pParent) : CColorPicker(pParent, CreateSystemVisualStyleLoader()) {}

CColorPicker::CColorPicker(QWidget* pParent, std::unique_ptr<CVisualStyleLoader> pThemeLoader)
    : QPushButton(pParent),
      m_Theme(std::move(pThemeLoader)),
      m_layout(PickerMetricsOf(*style())),
      m_crColor(ColorRefOf(palette().color(QPalette::Button))),
      m_strMoreText(QStringLiteral("More Colors..."))
{
    ApplySize();
    connect(this, &QPushButton::clicked, this, &CColorPicker::OpenPopup);
}

CColorPicker::~CColorPicker() = default;

// The height is fixed while the width may grow. With the default metrics (edges 2, thumbs 17) the
// minimum is 2 * (2 + 17) = 38 wide and 17 + 2 * 2 = 21 high.
void CColorPicker::ApplySize()
{
    const CSize szMinimum = m_layout.ControlSize(0);
    setMinimumWidth(szMinimum.cx);
    setFixedHeight(szMinimum.cy);
}

QSize CColorPicker::sizeHint() const
{
    const CSize sz = m_layout.ControlSize(QPushButton::sizeHint().width());
    return QSize(sz.cx, sz.cy);
}

QSize CColorPicker::minimumSizeHint() const
{
    const CSize sz = m_layout.ControlSize(0);
    return QSize(sz.cx, sz.cy);
}

QRect CColorPicker::ArrowRect() const
{
    return QRectOf(m_layout.ArrowRect(CSize{width(), height()}));
}

// Repaints synchronously, so the new colour is on screen before the caller goes on, for instance
// to emit a signal.
void CColorPicker::SetColor(COLORREF crColor)
{
    m_crColor = crColor;
    repaint();
}

void CColorPicker::Exchange(bool bSaveAndValidate, COLORREF& crColor)
{
    if (bSaveAndValidate)
        crColor = m_crColor;
    else
        SetColor(crColor);
}

// An object name that is not a number gives id 0.
int CColorPicker::ControlId() const
{
    return objectName().toInt();
}

void CColorPicker::changeEvent(QEvent* pEvent)
{
    // Edge and scroll bar sizes belong to the style, so a new style needs a new layout and new
    // size limits.
    if (pEvent->type() == QEvent::StyleChange) {
        m_layout = CColorPickerLayout(PickerMetricsOf(*style()));
        ApplySize();
    }
    QPushButton::changeEvent(pEvent);
}

// The popup is this button's child and deletes itself when done, which clears the QPointer
// m_pPopup. m_bOpeningByKey tells it whether to start on the current colour's cell.
void CColorPicker::OpenPopup()
{
    m_bPopupOpen = true;
    update();
    m_pPopup = new CColorPopup(mapToGlobal(QPoint(0, height())), m_crColor, this, m_strMoreText, m_bOpeningByKey);
    connect(m_pPopup, &CColorPopup::ColorHover, this, &CColorPicker::OnPopupHover);
    connect(m_pPopup, &CColorPopup::ColorOk, this, &CColorPicker::OnPopupOk);
    connect(m_pPopup, &CColorPopup::ColorCancel, this, &CColorPicker::OnPopupCancel);
    // Emitted last, so a listener already finds the popup through Popup() with its signals
    // connected.
    emit ColorDropDown(m_crColor, ControlId());
}

void CColorPicker::keyPressEvent(QKeyEvent* pEvent)
{
    // F4 and Alt+Down open the palette as they open a drop-down list.
    const bool bDropDown =
        pEvent->key() == Qt::Key_F4 || (pEvent->key() == Qt::Key_Down && (pEvent->modifiers() & Qt::AltModifier));
    if (!bDropDown) {
        QPushButton::keyPressEvent(pEvent);
        return;
    }
    // The flag is set just around the call; left on, it would make a later mouse click open the
    // palette as if by key.
    m_bOpeningByKey = true;
    OpenPopup();
    m_bOpeningByKey = false;
}

void CColorPicker::keyReleaseEvent(QKeyEvent* pEvent)
{
    // Space clicks the button when it is released.
    m_bOpeningByKey = true;
    QPushButton::keyReleaseEvent(pEvent);
    m_bOpeningByKey = false;
}

void CColorPicker::OnPopupHover(COLORREF crColor)
{
    // The button's own colour does not follow the hover.
    emit ColorHover(crColor, ControlId());
}

// Reports close-up, then the choice, then a final hover if the colour changed. Going from red to
// blue sends all three; choosing red again sends the first two.
void CColorPicker::OnPopupOk(COLORREF crColor)
{
    // Cleared before SetColor repaints, so that the arrow is drawn released again.
    m_bPopupOpen = false;
    const COLORREF crOld = m_crColor;
    SetColor(crColor);
    // A listener may delete this button, so the pointer is tested before the object is used for
    // the next signal.
    const QPointer<CColorPicker> pSelf(this);
    emit ColorCloseUp(crColor, ControlId());
    if (!pSelf)
        return;
    emit ColorOk(crColor, ControlId());
    if (pSelf && crColor != crOld)
        emit ColorHover(crColor, ControlId());
}

// crColor is the colour the popup was opened with, so this also undoes a SetColor made while it
// was up.
void CColorPicker::OnPopupCancel(COLORREF crColor)
{
    m_bPopupOpen = false;
    SetColor(crColor);
    const QPointer<CColorPicker> pSelf(this);
    emit ColorCloseUp(crColor, ControlId());
    if (pSelf)
        emit ColorCancel(crColor, ControlId());
}

void CColorPicker::DrawArrow(QPainter& painter, const QRect& rcArrow, bool bPressed)
{
    // With visual styles active the arrow is the theme's combo box button; otherwise the Qt style
    // draws a bevel and an arrow on it.
    if (m_Theme.IsAppThemed()) {
        // Without a theme for the combo box the arrow stays blank.
        if (m_Theme.Open(window(), g_szComboBoxClass))
            m_Theme.DrawThemeBackground(painter, g_nDropDownButtonPart, bPressed ? g_nStatePressed : g_nStateNormal,
                                        rcArrow, rcArrow);
        return;
    }
    QStyleOption option;
    option.initFrom(this);
    option.rect = rcArrow;
    // Focus is shown on the swatch by paintEvent, so the arrow's bevel must not show it as well.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.state |= bPressed ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
    // The bevel is already drawn, so this shifts just the arrow glyph, which makes it look pushed
    // in.
    if (bPressed)
        option.rect.translate(1, 1);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
}

void CColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect rcItem = rect();
    const bool bPressed = isDown() || m_bPopupOpen;

    // The clip confines the theme or style to the arrow box; restoring it lets the border and
    // swatch be painted.
    painter.save();
    painter.setClipRect(ArrowRect());
    DrawArrow(painter, ArrowRect(), bPressed);
    painter.restore();

    painter.setPen(QPen(palette().color(QPalette::Dark), 0));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the given width and height: for a 100 by 21
    // button, 99 by 20 still touches the last column and row.
    painter.drawRect(rcItem.adjusted(0, 0, -1, -1));

    const QRect rcSwatch = QRectOf(m_layout.SwatchRect(CRect{0, 0, rcItem.width(), rcItem.height()}));
    const bool bFace = !isEnabled() || m_crColor == CLR_DEFAULT;
    painter.fillRect(rcSwatch, bFace ? palette().color(QPalette::Button) : ColorOf(m_crColor));

    // Inverts the pixels below it, so it must come after the swatch is filled.
    if (hasFocus()) {
        // A dotted line as the desktop draws focus: visible on any swatch colour, unlike a style's tint.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
        painter.drawRect(rcSwatch.adjusted(1, 1, -2, -2));
    }
}
