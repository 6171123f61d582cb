#pragma once
// A drawing context that paints nothing and records every call with its arguments and answers, so
// that tests can check the geometry and the handling of objects that a drawing goes through.
//
// Its surface shows the logical rectangle m_rcSurface (device origin at its top-left corner). Text
// has made-up metrics: each character is half the font's pixel height wide (at least one pixel) and
// a line is that height plus 3 high; a font of height 0 counts as 12 pixels.

#include "boundary/DrawingContext.h"
#include "platform/GdiObjectTable.h"

#include <optional>
#include <string>
#include <vector>

enum class EDrawCall {
    getClipBox,
    createRectRgn,
    selectClipRgn,
    getLogPixelsY,
    getStockObject,
    getFontDescription,
    createFontIndirect,
    createPen,
    createSolidBrush,
    selectObject,
    deleteObject,
    getTextExtent,
    setTextColor,
    setBkMode,
    rectangle,
    drawText,
    setPixel,
};

struct CDrawCall {
    EDrawCall m_eCall = EDrawCall::getClipBox;
    CRect m_rc;       // clip box answered, region, rectangle, text rectangle
    int32_t m_x = 0;  // pixel
    int32_t m_y = 0;
    COLORREF m_crColour = 0;    // pen, brush, text or pixel colour
    CGdiHandle m_hObject;       // argument
    CGdiHandle m_hResult;       // handle returned
    CFontDescription m_font;    // font asked for
    CPenDescription m_pen;      // pen asked for
    CBrushDescription m_brush;  // brush selected, by SelectObject of a brush
    std::u16string m_strText;
    uint32_t m_nFormat = 0;
    CSize m_size;                     // extent answered
    bool m_bResult = true;            // DeleteObject's answer
    CFontDescription m_selectedFont;  // the font selected when text was measured or drawn
    COLORREF m_crText = 0;            // the text colour then
    std::optional<CRect> m_rcClip;    // the clip region then (device coordinates)

    friend bool operator==(const CDrawCall&, const CDrawCall&) = default;
};

class CRecordingContext : public CDrawingContext {
public:
    static CFontDescription DefaultGuiFontDescription();

    explicit CRecordingContext(const CRect& rcSurface = {0, 0, 250, 400}, int32_t nLogPixelsY = 96,
                               const CFontDescription& guiFont = DefaultGuiFontDescription());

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

    // The made-up line height of a font description.
    static int32_t LineHeight(const CFontDescription& font);

    const std::vector<CDrawCall>& Calls() const { return m_Calls; }
    std::vector<CDrawCall> CallsOf(EDrawCall eCall) const;
    void ClearCalls() { m_Calls.clear(); }

    const CGdiObjectTable& Objects() const { return m_objects; }
    const std::optional<CRect>& ClipRegion() const { return m_rcClip; }
    COLORREF TextColor() const { return m_crText; }
    EBackgroundMode BackgroundMode() const { return m_eBackgroundMode; }
    // Misuse seen: objects selected that do not exist, deletes refused, drawing with deleted objects.
    const std::vector<std::string>& Faults() const { return m_Faults; }

private:
    CDrawCall& Record(EDrawCall eCall);
    const CFontDescription& SelectedFont() const;

    CRect m_rcSurface;
    int32_t m_nLogPixelsY;
    CGdiObjectTable m_objects;
    std::optional<CRect> m_rcClip;
    COLORREF m_crText = 0x000000;
    EBackgroundMode m_eBackgroundMode = EBackgroundMode::opaque;
    std::vector<CDrawCall> m_Calls;
    std::vector<std::string> m_Faults;
};
