/*
 * Draws the page picker's pictures with QPainter. Each one is painted on a fresh transparent
 * canvas, and PickerImageList puts them in the order of the tree's image numbers.
 */
#include "editor/PickerIcons.h"

#include "editor/IconPixmap.h"

#include <QPainter>
#include <QPainterPath>

QIcon PickerSiteIcon()
{
    // A globe: a blue disc with a meridian and two parallels.
    QPixmap pixmap = EmptyIconPixmap();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1F, 0x4E, 0x8C), 1));
    painter.setBrush(QColor(0x4A, 0x90, 0xD9));
    // Half-pixel coordinates let the one-pixel outline fill whole pixels: the left edge covers 1
    // to 2, and the right edge, at 1.5 + 13 = 14.5, covers 14 to 15.
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.setPen(QPen(QColor(0xE8, 0xF2, 0xFC), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(5, 1.5, 6, 13));
    painter.drawLine(QPointF(2.5, 6), QPointF(13.5, 6));
    painter.drawLine(QPointF(2.5, 10), QPointF(13.5, 10));
    return QIcon(pixmap);
}

QIcon PickerPageIcon()
{
    // A sheet with a folded corner and three lines of text.
    QPixmap pixmap = EmptyIconPixmap();
    QPainter painter(&pixmap);
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(9.5, 1.5);
    sheet.lineTo(12.5, 4.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    painter.setPen(QColor(0x50, 0x50, 0x50));
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    painter.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
    painter.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
    painter.setPen(QColor(0x4A, 0x90, 0xD9));
    for (int y = 7; y <= 11; y += 2)
        painter.drawLine(5, y, 10, y);
    return QIcon(pixmap);
}

QIcon PickerFolderIcon()
{
    // A yellow folder with its tab.
    QPixmap pixmap = EmptyIconPixmap();
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x9A, 0x70, 0x10));
    painter.setBrush(QColor(0xF2, 0xC1, 0x4E));
    // The outline reaches one pixel past the given width: columns 1 to 15, the last of the canvas.
    // The tab's lower edge, at 2 + 2, shares row 4 with the folder's top.
    painter.drawRect(1, 4, 14, 10);
    painter.drawRect(1, 2, 6, 2);
    painter.fillRect(2, 6, 13, 1, QColor(0xF8, 0xDC, 0x8C));
    return QIcon(pixmap);
}

std::array<QIcon, 3> PickerImageList()
{
    return {PickerSiteIcon(), PickerPageIcon(), PickerFolderIcon()};
}
