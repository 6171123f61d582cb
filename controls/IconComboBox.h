#pragma once
// A drop-down list of icons: every entry shows its Font Awesome glyph in front of its name, 18 pixels
// high; entry 0, "(None)", has no glyph. The list draws the glyph by position, so the owner fills it
// with "(None)" and then the icon table's names in table order, and must not sort it.
//
// Placing one: construct it with its parent, give it its template number as object name, and fill it:
//
//     auto* pIcons = new CIconComboBox(this);
//     pIcons->setObjectName("5065");
//     pIcons->addItem("(None)");
//     for (const std::u16string& strName : IconNames()) pIcons->addItem(QString::fromStdU16String(strName));

#include <QComboBox>
#include <QStyledItemDelegate>

class CIconComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CIconComboBox(QWidget* pParent = nullptr);

    // Draws entry nIndex (-1: none, only a focus rectangle) of the list into rcEntry.
    void DrawEntry(QPainter& painter, const QRect& rcEntry, int nIndex, bool bSelected) const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};

// Draws and measures the entries of the drop-down list of a CIconComboBox.
class CIconEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CIconEntryDelegate(CIconComboBox* pCombo);

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CIconComboBox* m_pCombo;
};
