/*
 * Paints the two small icons of the menu tree in code, each on a fresh pixmap from
 * EmptyIconPixmap, with later shapes drawn over earlier ones.
 */
#include "editor/TreeIcons.h"

#include "editor/IconPixmap.h"

#include <QPainter>

QIcon MenuTreeRootIcon()
{
    // Three boxes joined by a stem and branches.
    QPixmap pixmap = EmptyIconPixmap();
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawLine(3, 5, 3, 12);
    painter.drawLine(3, 8, 8, 8);
    painter.drawLine(3, 12, 8, 12);
    painter.setBrush(QColor(0x2E, 0x6D, 0xB4));
    painter.drawRect(1, 1, 5, 4);
    painter.setBrush(QColor(0xF2, 0xB1, 0x34));
    painter.drawRect(9, 6, 5, 4);
    painter.drawRect(9, 11, 5, 4);
    return QIcon(pixmap);
}

QIcon MenuTreeItemIcon()
{
    // A window with a title bar and three menu lines.
    QPixmap pixmap = EmptyIconPixmap();
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(Qt::white);
    // A one-pixel outline makes drawRect reach one pixel past its size: this frame spans x 1 to
    // 14, so the title bar's fill from 2 to 13 stays inside it.
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(2, 3, 12, 3, QColor(0x2E, 0x6D, 0xB4));
    for (int y = 8; y <= 12; y += 2)
        painter.drawLine(4, y, 11, y);
    return QIcon(pixmap);
}
