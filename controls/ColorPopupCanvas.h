#pragma once
// The colour popup's off-screen picture: the whole popup is drawn into it once, a hover change
// redraws only the cells that change, and the window copies it to the screen in one go.

#include "controls/ColorPopupLayout.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

struct CPopupColors {
    QColor m_clrWindow;
    QColor m_clrShadow;     // the button shadow colour
    QColor m_clrHighlight;  // the button highlight colour
    QColor m_clrText;
};

class CColorPopupCanvas {
public:
    CColorPopupCanvas(const CColorPopupLayout& layout, const CPopupColors& colors, const QFont& font,
                      const QString& strMoreText, qreal dDevicePixelRatio);

    // Everything, with nHover and nStart highlighted.
    void DrawAll(int32_t nHover, int32_t nStart);
    // One cell, a colour or g_nMoreColorsCell; g_nNoCell draws nothing.
    void DrawCell(int32_t nCell, bool bHighlighted);

    const QImage& Image() const { return m_image; }

private:
    void DrawColorCell(QPainter& painter, int32_t nCell, bool bHighlighted);
    void DrawMoreColorsCell(QPainter& painter, bool bHighlighted);

    const CColorPopupLayout& m_layout;
    CPopupColors m_colors;
    QFont m_font;
    QString m_strMoreText;
    QImage m_image;
};
