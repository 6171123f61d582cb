/*
 * Converts colours by shifting bytes. Red is the lowest byte, so 0x0000FF is pure red.
 */
#pragma once
// COLORREF (0x00BBGGRR) to and from Qt colours.

#include "boundary/DrawingContext.h"

#include <QColor>

inline QColor ColorOf(COLORREF crColor)
{
    return QColor(static_cast<int>(crColor & 0xFF), static_cast<int>((crColor >> 8) & 0xFF),
                  static_cast<int>((crColor >> 16) & 0xFF));
}

inline COLORREF ColorRefOf(const QColor& color)
{
    // Alpha is dropped here, and the result's top byte stays zero.
    const QRgb rgb = color.rgb();
    return static_cast<COLORREF>(qRed(rgb)) | (static_cast<COLORREF>(qGreen(rgb)) << 8) |
           (static_cast<COLORREF>(qBlue(rgb)) << 16);
}
