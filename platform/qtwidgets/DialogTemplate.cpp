/*
 * Converts dialog units into pixels and creates child controls at the places that result. The base
 * units are measured once, in the constructor, so the window must have its final font before the
 * template object is made.
 */
#include "platform/qtwidgets/DialogTemplate.h"

#include "platform/qtwidgets/WidgetStrings.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The platform's measure of a font's average width: the alphabet in both cases, halved and rounded.
int AverageCharWidth(const QFontMetrics& metrics)
{
    const int nAlphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Both divisions truncate: an alphabet 345 pixels wide gives 345 / 26 = 13, then (13 + 1) / 2
    // = 7.
    return (nAlphabet / 26 + 1) / 2;
}

}  // namespace

CDialogTemplate::CDialogTemplate(QWidget& window) : m_Window(window)
{
    const QFontMetrics metrics(window.font());
    m_nBaseUnitX = AverageCharWidth(metrics);
    m_nBaseUnitY = metrics.height();
}

QRect CDialogTemplate::MapDialogRect(int x, int y, int cx, int cy) const
{
    // The edges are mapped and the size is their difference, so controls that touch in dialog
    // units also touch in pixels. With a base unit of 7, x = 5 and cx = 5 give edges 8 and 17, a
    // width of 9, where 5 units alone would give 8.
    const int nLeft = x * m_nBaseUnitX / 4;
    const int nTop = y * m_nBaseUnitY / 8;
    const int nRight = (x + cx) * m_nBaseUnitX / 4;
    const int nBottom = (y + cy) * m_nBaseUnitY / 8;
    return QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
}

QSize CDialogTemplate::MapDialogSize(int cx, int cy) const
{
    return MapDialogRect(0, 0, cx, cy).size();
}

void CDialogTemplate::SetClientSize(int cx, int cy)
{
    m_Window.resize(MapDialogSize(cx, cy));
}

QLabel* CDialogTemplate::AddLabel(std::u16string_view strCaption, int x, int y, int cx, int cy)
{
    auto* pLabel = new QLabel(ToQString(strCaption), &m_Window);
    Place(pLabel, x, y, cx, cy);
    return pLabel;
}

QGroupBox* CDialogTemplate::AddGroupBox(std::u16string_view strCaption, int x, int y, int cx, int cy)
{
    auto* pGroup = new QGroupBox(ToQString(strCaption), &m_Window);
    Place(pGroup, x, y, cx, cy);
    return pGroup;
}

QPushButton* CDialogTemplate::AddButton(int nID, std::u16string_view strCaption, int x, int y, int cx, int cy,
                                        bool bDefault)
{
    auto* pButton = Add<QPushButton>(nID, x, y, cx, cy, ToQString(strCaption));
    pButton->setDefault(bDefault);
    // In a QDialog an auto-default button takes over Return while it has the focus.
    pButton->setAutoDefault(false);
    return pButton;
}

void CDialogTemplate::Place(QWidget* pControl, int x, int y, int cx, int cy) const
{
    QRect rcControl = MapDialogRect(x, y, cx, cy);
    if (qobject_cast<QComboBox*>(pControl) != nullptr)
        rcControl.setHeight(pControl->sizeHint().height());
    pControl->setGeometry(rcControl);
}
