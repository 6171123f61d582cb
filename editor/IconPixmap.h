#pragma once
// The canvas of an icon the editor draws in code: 16 by 16 pixels, transparent until painted.

#include <QPixmap>

inline constexpr int g_nIconSize = 16;

inline QPixmap EmptyIconPixmap()
{
    QPixmap pixmap(g_nIconSize, g_nIconSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}
