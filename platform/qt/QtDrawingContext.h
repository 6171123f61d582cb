#pragma once
// The drawing context over a QImage: QPainter does the painting, fonts come from the system's font
// configuration. A face that is not installed falls back the way the font configuration chooses
// (metric-compatible faces first, such as Liberation Sans for Arial).
//
// Font descriptions are honoured for face, height, weight, slant, underline, strike-out and whether
// to antialias; average width, escapement, orientation, character set and precisions are kept but
// do not change the drawing.

#include "boundary/DrawingContext.h"
#include "platform/GdiObjectTable.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>

#include <map>
#include <optional>

class CQtDrawingContext : public CDrawingContext {
public:
    // ptOrigin is the logical point that the image's top-left pixel shows. Needs a QGuiApplication.
    CQtDrawingContext(QImage image, QPoint ptOrigin, int32_t nLogPixelsY);
    ~CQtDrawingContext() override;

    CQtDrawingContext(const CQtDrawingContext&) = delete;
    CQtDrawingContext& operator=(const CQtDrawingContext&) = delete;

    // Ends painting and hands over the picture; the context draws nothing after.
    QImage Finish();

    CRect GetClipBox() override;
    CGdiHandle CreateRectRgn(const CRect& rcDevice) override;
    void SelectClipRgn(CGdiHandle hRegion) override;
    int32_t GetLogPixelsY() override;
    CGdiHandle GetStockObject(EStockObject eObject) override;
    bool GetFontDescription(CGdiHandle hFont, CFontDescription& description) override;
    CGdiHandle CreateFontIndirect(const CFontDescription& description) override;
    CGdiHandle CreatePen(EPenStyle eStyle, int32_t nWidth, COLORREF crColour) override;
    CGdiHandle CreateSolidBrush(COLORREF crColour) override;
    CGdiHandle SelectObject(CGdiHandle hObject) override;
    bool DeleteObject(CGdiHandle hObject) override;
    CSize GetTextExtent(std::u16string_view strText) override;
    COLORREF SetTextColor(COLORREF crColour) override;
    EBackgroundMode SetBkMode(EBackgroundMode eMode) override;
    void Rectangle(const CRect& rc) override;
    void DrawText(std::u16string_view strText, const CRect& rc, uint32_t nFormat) override;
    void SetPixel(int32_t x, int32_t y, COLORREF crColour) override;

    // The Qt font a description maps to, as this context draws with it.
    static QFont MakeFont(const CFontDescription& description);
    // The description of the application's font, as the desktop's GUI font at nLogPixelsY.
    static CFontDescription ApplicationFontDescription(int32_t nLogPixelsY);

private:
    QRect ToDevice(const CRect& rc) const;
    const QFont& CurrentFont() const;
    std::optional<QRect> DeviceClip() const;
    void FillDevice(const QRect& rcDevice, COLORREF crColour);

    QImage m_image;
    QPainter m_painter;
    QPoint m_ptOrigin;
    int32_t m_nLogPixelsY;
    CGdiObjectTable m_objects;
    std::map<uint32_t, QFont> m_QtFonts;  // by handle id
    std::optional<CRect> m_rcClipDevice;
    COLORREF m_crText = 0x000000;
    EBackgroundMode m_eBackgroundMode = EBackgroundMode::opaque;
};
