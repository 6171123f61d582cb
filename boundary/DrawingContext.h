#pragma once
// The drawing surface that the host hands to the preview: the device-context operations the preview
// needs (clipping, fonts and text, pens and brushes, rectangles and single pixels) in the manner of
// the desktop's graphics interface. The host creates a context over its canvas and the module draws
// through it, keeping nothing of it beyond the call.
//
// Coordinates are logical; clip regions alone are given in device coordinates, whose origin is the
// top-left pixel of the surface. A context keeps its own objects: a handle means nothing to another.

#include "boundary/Rect.h"

#include <cstdint>
#include <string>
#include <string_view>

// 0x00BBGGRR. A value with a non-zero top byte, such as CLR_DEFAULT, is no colour: pens, brushes,
// text and pixels of it paint nothing.
using COLORREF = uint32_t;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct CSize {
    int32_t cx = 0;
    int32_t cy = 0;

    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    friend bool operator!=(const CSize& a, const CSize& b) { return !(a == b); }
};

enum class EFontQuality : uint8_t {
    defaultQuality = 0,
    nonAntialiased = 3,
    antialiased = 4,
    clearType = 5,
    clearTypeNatural = 6,
};

inline constexpr int32_t g_nFontWeightNormal = 400;
inline constexpr int32_t g_nFontWeightBold = 700;

// What a font is asked for; the context maps it onto an installed face, falling back to a face of
// its own choice when none has the name.
struct CFontDescription {
    int32_t m_nHeight = 0;       // < 0 the character height in pixels, > 0 the cell height, 0 a default
    int32_t m_nWidth = 0;        // average character width; 0 lets the face decide
    int32_t m_nEscapement = 0;   // tenths of a degree
    int32_t m_nOrientation = 0;  // tenths of a degree
    int32_t m_nWeight = 0;       // 100 to 900, 400 normal, 700 bold; 0 normal
    bool m_bItalic = false;
    bool m_bUnderline = false;
    bool m_bStrikeOut = false;
    uint8_t m_nCharSet = 0;
    uint8_t m_nOutPrecision = 0;
    uint8_t m_nClipPrecision = 0;
    EFontQuality m_eQuality = EFontQuality::defaultQuality;
    uint8_t m_nPitchAndFamily = 0;
    std::u16string m_strFaceName;

    friend bool operator==(const CFontDescription& a, const CFontDescription& b)
    {
        return a.m_nHeight == b.m_nHeight && a.m_nWidth == b.m_nWidth && a.m_nEscapement == b.m_nEscapement &&
               a.m_nOrientation == b.m_nOrientation && a.m_nWeight == b.m_nWeight && a.m_bItalic == b.m_bItalic &&
               a.m_bUnderline == b.m_bUnderline && a.m_bStrikeOut == b.m_bStrikeOut && a.m_nCharSet == b.m_nCharSet &&
               a.m_nOutPrecision == b.m_nOutPrecision && a.m_nClipPrecision == b.m_nClipPrecision &&
               a.m_eQuality == b.m_eQuality && a.m_nPitchAndFamily == b.m_nPitchAndFamily &&
               a.m_strFaceName == b.m_strFaceName;
    }
    friend bool operator!=(const CFontDescription& a, const CFontDescription& b) { return !(a == b); }
};

enum class EGdiObjectType : uint8_t { none, font, pen, brush, region };

// A font, pen, brush or region that a context made or keeps in stock; the empty handle is none.
struct CGdiHandle {
    EGdiObjectType m_eType = EGdiObjectType::none;
    uint32_t m_nId = 0;

    explicit operator bool() const { return m_eType != EGdiObjectType::none; }
    friend bool operator==(const CGdiHandle& a, const CGdiHandle& b)
    {
        return a.m_eType == b.m_eType && a.m_nId == b.m_nId;
    }
    friend bool operator!=(const CGdiHandle& a, const CGdiHandle& b) { return !(a == b); }
};

enum class EStockObject : uint8_t { defaultGuiFont, nullBrush, whiteBrush, blackPen };

// An inside-frame pen draws the whole of its width inside the figure's frame; a solid one centres it
// on the frame. At a width of one pixel the two are the same.
enum class EPenStyle : uint8_t { solid, insideFrame };

// Whether text is drawn over its own white box (opaque, a new context's mode) or straight onto the
// surface (transparent).
enum class EBackgroundMode : uint8_t { transparent, opaque };

// DrawText format bits. Without DT_NOPREFIX an "&" marks the next character as a mnemonic (shown
// underlined, "&&" stands for one "&"). Output is always clipped to the text rectangle.
inline constexpr uint32_t DT_LEFT = 0x00;
inline constexpr uint32_t DT_TOP = 0x00;
inline constexpr uint32_t DT_CENTER = 0x01;
inline constexpr uint32_t DT_VCENTER = 0x02;
inline constexpr uint32_t DT_SINGLELINE = 0x04;
inline constexpr uint32_t DT_NOPREFIX = 0x08;

class CDrawingContext {
public:
    virtual ~CDrawingContext() = default;

    // The bounding box of what can be painted now, in logical coordinates; all zeros when nothing can.
    virtual CRect GetClipBox() = 0;
    // A rectangular region in device coordinates, owned by the caller until DeleteObject.
    virtual CGdiHandle CreateRectRgn(const CRect& rcDevice) = 0;
    // Replaces the clip region by a copy of hRegion; the empty handle removes it.
    virtual void SelectClipRgn(CGdiHandle hRegion) = 0;

    // Pixels per logical inch down the surface.
    virtual int32_t GetLogPixelsY() = 0;
    // Stock objects belong to the context: they may be selected but are never deleted.
    virtual CGdiHandle GetStockObject(EStockObject eObject) = 0;
    // The description a font was made from; false when hFont is no font of this context.
    virtual bool GetFontDescription(CGdiHandle hFont, CFontDescription& description) = 0;

    virtual CGdiHandle CreateFontIndirect(const CFontDescription& description) = 0;
    virtual CGdiHandle CreatePen(EPenStyle eStyle, int32_t nWidth, COLORREF crColour) = 0;
    virtual CGdiHandle CreateSolidBrush(COLORREF crColour) = 0;
    // Makes a font, pen or brush the current one of its kind and returns the one it replaces; the
    // empty handle when hObject is none of this context's fonts, pens or brushes.
    virtual CGdiHandle SelectObject(CGdiHandle hObject) = 0;
    // False, and nothing happens, for stock objects, objects still selected and unknown handles.
    virtual bool DeleteObject(CGdiHandle hObject) = 0;

    // Width and height of a single line of text in the current font; the height is the font's cell
    // height (ascent plus descent) whatever the characters.
    virtual CSize GetTextExtent(std::u16string_view strText) = 0;
    // Each returns the previous value.
    virtual COLORREF SetTextColor(COLORREF crColour) = 0;
    virtual EBackgroundMode SetBkMode(EBackgroundMode eMode) = 0;

    // Frames the rectangle with the current pen and fills the inside with the current brush.
    virtual void Rectangle(const CRect& rc) = 0;
    virtual void DrawText(std::u16string_view strText, const CRect& rc, uint32_t nFormat) = 0;
    virtual void SetPixel(int32_t x, int32_t y, COLORREF crColour) = 0;
};

// nNumber * nNumerator / nDenominator through a 64-bit intermediate, rounded to the nearest integer
// (halves away from zero); -1 when nDenominator is 0 or the result leaves the 32-bit range.
int32_t MulDiv(int32_t nNumber, int32_t nNumerator, int32_t nDenominator);
