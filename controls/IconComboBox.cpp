/*
 * Paints combo box entries as a glyph followed by a name. The open list reaches DrawEntry through
 * the delegate and the closed box reaches it through paintEvent, so both share one look. The
 * entry's position picks the glyph, while the name comes from the combo box's own items.
 */
#include "controls/IconComboBox.h"

#include "controls/IconEntryLayout.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

QRect QRectOf(const CRect& rc)
{
    return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

CRect CRectOf(const QRect& rc)
{
    return CRect{rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
}

QString QStringOf(const std::u16string& str)
{
    return QString::fromUtf16(str.data(), static_cast<qsizetype>(str.size()));
}

}  // namespace

CIconComboBox::CIconComboBox(QWidget* pParent) : QComboBox(pParent)
{
    // The combo box is the delegate's parent and so deletes it; setItemDelegate does not take
    // ownership.
    setItemDelegate(new CIconEntryDelegate(this));
}

void CIconComboBox::DrawEntry(QPainter& painter, const QRect& rcEntry, int nIndex, bool bSelected) const
{
    // The painter belongs to the caller, so its pen and font are restored on both ways out, the
    // early return included.
    painter.save();
    painter.fillRect(rcEntry, palette().color(bSelected ? QPalette::Highlight : QPalette::Base));
    painter.setPen(palette().color(bSelected ? QPalette::HighlightedText : QPalette::Text));
    if (nIndex < 0) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rcEntry;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        painter.restore();
        return;
    }
    const CIconEntryLayout layout = IconEntryLayoutOf(CRectOf(rcEntry));
    const std::u16string strGlyph = IconEntryGlyph(nIndex);
    if (!strGlyph.empty()) {
        QFont glyphFont(QStringLiteral("FontAwesome"));
        glyphFont.setWeight(QFont::Normal);
        glyphFont.setPixelSize(IconGlyphPixelHeight(painter.device()->logicalDpiY()));
        painter.setFont(glyphFont);
        painter.drawText(QRectOf(layout.m_rcGlyph), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QStringOf(strGlyph));
    }
    // This replaces the glyph font, which would otherwise draw the name too.
    painter.setFont(font());
    painter.drawText(QRectOf(layout.m_rcText), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(nIndex));
    painter.restore();
}

void CIconComboBox::paintEvent(QPaintEvent*)
{
    // The selection field shows the chosen entry the way the list does.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are emptied so that the style draws just the box and its arrow; DrawEntry
    // fills the field afterwards.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect rcField = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // With nothing selected currentIndex() is -1, which leads to the focus rectangle alone;
    // keyboard focus stands in for the list's selected state.
    DrawEntry(painter, rcField, currentIndex(), hasFocus());
}

CIconEntryDelegate::CIconEntryDelegate(CIconComboBox* pCombo) : QStyledItemDelegate(pCombo), m_pCombo(pCombo) {}

void CIconEntryDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The row serves as the combo box index, so the view's rows must match the combo box's items
    // one to one.
    m_pCombo->DrawEntry(*pPainter, option.rect, index.row(), option.state.testFlag(QStyle::State_Selected));
}

QSize CIconEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The extra 20 pixels make room for the name's indent; the height ignores the font.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width() + 20, g_nIconEntryHeight);
}
