/*
 * Paints GDI-style calls into a QImage. Logical rectangles are put in order, shifted by the origin
 * and clamped on their way to device pixels, and shapes are then built from plain fills. Object
 * handles live in m_objects, while m_QtFonts keeps a ready QFont under the same id, so both have
 * to gain and lose a font together. The clip is remembered in device coordinates beside the
 * painter's own, because queries and text drawing intersect with it. Painting starts in the
 * constructor and ends with Finish or the destructor, whichever comes first.
 */
#include "platform/qt/QtDrawingContext.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Beyond this a glyph would cost more memory than any canvas shows; GDI caps font sizes likewise.
constexpr int g_nMaxFontPixels = 2048;
// CreatePen cuts wider pens to this, which keeps Rectangle's edge arithmetic small beside the
// coordinate guard.
constexpr int32_t g_nMaxPenWidth = 4096;
// Device coordinates are held within this distance of the origin, far beyond any canvas, so that
// QRect's width and height arithmetic cannot overflow.
constexpr int32_t g_nCoordinateGuard = 1 << 24;

// A COLORREF keeps red in its low byte and blue in its third: 0x0000FF is pure red, 0xFF0000 pure
// blue.
std::optional<QColor> ToQColor(COLORREF crColour)
{
    if ((crColour & 0xFF000000u) != 0)
        return std::nullopt;  // no colour
    return QColor(static_cast<int>(crColour & 0xFF), static_cast<int>((crColour >> 8) & 0xFF),
                  static_cast<int>((crColour >> 16) & 0xFF));
}

// Makes a copy, so the view need not outlive the result; QChar has the same 16-bit layout as
// char16_t.
QString ToQString(std::u16string_view strText)
{
    return QString(reinterpret_cast<const QChar*>(strText.data()), static_cast<qsizetype>(strText.size()));
}

// A positive height asks for the cell height (ascent plus descent); Qt sizes fonts by the em, so
// scale by the face's own ratio of the two.
int PixelSizeFor(const QFont& font, int32_t nHeight)
{
    if (nHeight == 0)
        return 0;  // the face's default size
    // Widened before the sign changes, since the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    const int64_t nMagnitude = nHeight < 0 ? -int64_t{nHeight} : int64_t{nHeight};
    int64_t nPixels = nMagnitude;
    if (nHeight > 0) {
        QFont probe(font);
        // The face is measured at 100 pixels and scaled in proportion: if its cell is 115 high
        // there, a requested cell of 23 gives 23 * 100 / 115 = 20 pixels.
        probe.setPixelSize(100);
        const qreal rCell = QFontMetricsF(probe).height();
        if (rCell > 0)
            nPixels = std::llround(static_cast<double>(nMagnitude) * 100.0 / rCell);
    }
    // A tiny cell height can round to 0, which setPixelSize does not accept, hence the lower bound
    // of 1.
    return static_cast<int>(std::clamp<int64_t>(nPixels, 1, g_nMaxFontPixels));
}

CRect Normalized(const CRect& rc)
{
    return {std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
            std::max(rc.top, rc.bottom)};
}

int32_t Guarded(int32_t nValue)
{
    return std::clamp(nValue, -g_nCoordinateGuard, g_nCoordinateGuard);
}

// A CRect excludes its right and bottom edges while QRect's corners are inclusive, hence the - 1:
// {0, 0, 10, 10} becomes corners (0, 0) and (9, 9), width 10. Equal edges give width 0, which
// isEmpty recognises.
QRect ToQRect(const CRect& rc)
{
    return QRect(QPoint(Guarded(rc.left), Guarded(rc.top)), QPoint(Guarded(rc.right) - 1, Guarded(rc.bottom) - 1));
}

CRect FromQRect(const QRect& rc)
{
    return {rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1};
}

}  // namespace

CQtDrawingContext::CQtDrawingContext(QImage image, QPoint ptOrigin, int32_t nLogPixelsY)
    : m_image(std::move(image)),
      m_ptOrigin(ptOrigin),
      m_nLogPixelsY(nLogPixelsY),
      m_objects(ApplicationFontDescription(nLogPixelsY))
{
    // This font does not come through CreateFontIndirect, so its QFont is entered here;
    // CurrentFont throws for an id without an entry.
    const CGdiHandle hGuiFont = m_objects.Stock(EStockObject::defaultGuiFont);
    m_QtFonts.emplace(hGuiFont.m_nId, MakeFont(*m_objects.Font(hGuiFont)));
    m_painter.begin(&m_image);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

CQtDrawingContext::~CQtDrawingContext()
{
    if (m_painter.isActive())
        m_painter.end();
}

// Painting ends before the image is copied out; a further call returns the same picture.
QImage CQtDrawingContext::Finish()
{
    if (m_painter.isActive())
        m_painter.end();
    return m_image;
}

CFontDescription CQtDrawingContext::ApplicationFontDescription(int32_t nLogPixelsY)
{
    const QFont font = QGuiApplication::font();
    CFontDescription description;
    // pixelSize is -1 for a font sized in points, which are then converted: 10 points at 96 per
    // inch give 13.3, so the height is -13. The minus sign marks an em height, which PixelSizeFor
    // takes without scaling.
    if (font.pixelSize() > 0)
        description.m_nHeight = -font.pixelSize();
    else
        description.m_nHeight = -MulDiv(static_cast<int32_t>(std::lround(font.pointSizeF())), nLogPixelsY, 72);
    description.m_nWeight = static_cast<int32_t>(font.weight());
    description.m_bItalic = font.italic();
    description.m_strFaceName = font.family().toStdU16String();
    return description;
}

QFont CQtDrawingContext::MakeFont(const CFontDescription& description)
{
    QFont font(ToQString(description.m_strFaceName));
    // Weight 0 leaves the choice open in GDI and becomes normal here; others are held to the 1 to
    // 1000 that Qt accepts.
    font.setWeight(static_cast<QFont::Weight>(
        std::clamp(description.m_nWeight == 0 ? g_nFontWeightNormal : description.m_nWeight, 1, 1000)));
    font.setItalic(description.m_bItalic);
    font.setUnderline(description.m_bUnderline);
    font.setStrikeOut(description.m_bStrikeOut);
    if (description.m_eQuality == EFontQuality::nonAntialiased)
        font.setStyleStrategy(QFont::NoAntialias);
    // PixelSizeFor measures a copy of this font, so face, weight and slant have to be set before
    // it.
    const int nPixels = PixelSizeFor(font, description.m_nHeight);
    if (nPixels > 0)
        font.setPixelSize(nPixels);
    return font;
}

// With origin (100, 50), the reversed {110, 60, 100, 50} is ordered to {100, 50, 110, 60} and
// lands on device {0, 0, 10, 10}.
QRect CQtDrawingContext::ToDevice(const CRect& rc) const
{
    CRect rcDevice = Normalized(rc);
    OffsetRect(rcDevice, -m_ptOrigin.x(), -m_ptOrigin.y());
    return ToQRect(rcDevice);
}

// No value means no clipping at all, whereas an empty rectangle clips everything away. The region
// is in device units already, so the origin plays no part.
std::optional<QRect> CQtDrawingContext::DeviceClip() const
{
    if (!m_rcClipDevice)
        return std::nullopt;
    return ToQRect(Normalized(*m_rcClipDevice));
}

// Intersects image and clip in device pixels, then shifts back to logical ones: an unclipped 200
// by 100 image with origin (10, 20) gives {10, 20, 210, 120}.
CRect CQtDrawingContext::GetClipBox()
{
    QRect rcVisible = m_image.rect();
    if (const std::optional<QRect> rcClip = DeviceClip())
        rcVisible &= *rcClip;
    if (rcVisible.isEmpty())
        return {};
    CRect rcLogical = FromQRect(rcVisible);
    OffsetRect(rcLogical, m_ptOrigin.x(), m_ptOrigin.y());
    return rcLogical;
}

CGdiHandle CQtDrawingContext::CreateRectRgn(const CRect& rcDevice)
{
    return m_objects.AddRegion(rcDevice);
}

void CQtDrawingContext::SelectClipRgn(CGdiHandle hRegion)
{
    if (!hRegion) {
        m_rcClipDevice.reset();
        m_painter.setClipping(false);
        return;
    }
    // A handle that is no region leaves the former clip in force.
    const CRect* pRegion = m_objects.Region(hRegion);
    if (!pRegion)
        return;
    // The rectangle is copied, so deleting the region afterwards does not change the clip.
    m_rcClipDevice = *pRegion;
    m_painter.setClipRect(*DeviceClip());
}

int32_t CQtDrawingContext::GetLogPixelsY()
{
    return m_nLogPixelsY;
}

CGdiHandle CQtDrawingContext::GetStockObject(EStockObject eObject)
{
    return m_objects.Stock(eObject);
}

bool CQtDrawingContext::GetFontDescription(CGdiHandle hFont, CFontDescription& description)
{
    const CFontDescription* pFont = m_objects.Font(hFont);
    if (!pFont)
        return false;
    description = *pFont;
    return true;
}

CGdiHandle CQtDrawingContext::CreateFontIndirect(const CFontDescription& description)
{
    const CGdiHandle hFont = m_objects.AddFont(description);
    m_QtFonts.emplace(hFont.m_nId, MakeFont(description));
    return hFont;
}

CGdiHandle CQtDrawingContext::CreatePen(EPenStyle eStyle, int32_t nWidth, COLORREF crColour)
{
    // A width of 0 or less becomes one pixel, so a frame always has some thickness.
    return m_objects.AddPen({eStyle, std::clamp(nWidth, 1, g_nMaxPenWidth), crColour});
}

CGdiHandle CQtDrawingContext::CreateSolidBrush(COLORREF crColour)
{
    return m_objects.AddBrush({false, crColour});
}

CGdiHandle CQtDrawingContext::SelectObject(CGdiHandle hObject)
{
    return m_objects.Select(hObject);
}

bool CQtDrawingContext::DeleteObject(CGdiHandle hObject)
{
    // The QFont goes only once the table has agreed to the deletion; after a refusal CurrentFont
    // can still find it.
    if (!m_objects.Delete(hObject))
        return false;
    m_QtFonts.erase(hObject.m_nId);
    return true;
}

// The reference stays good while other fonts come and go, as map entries do not move, but not past
// this font's own deletion.
const QFont& CQtDrawingContext::CurrentFont() const
{
    return m_QtFonts.at(m_objects.Selected(EGdiObjectType::font).m_nId);
}

CSize CQtDrawingContext::GetTextExtent(std::u16string_view strText)
{
    const QFontMetrics metrics(CurrentFont());
    return {metrics.horizontalAdvance(ToQString(strText)), metrics.height()};
}

COLORREF CQtDrawingContext::SetTextColor(COLORREF crColour)
{
    return std::exchange(m_crText, crColour);
}

EBackgroundMode CQtDrawingContext::SetBkMode(EBackgroundMode eMode)
{
    return std::exchange(m_eBackgroundMode, eMode);
}

// Rectangle and SetPixel paint through here, so neither has to test for a missing colour or an
// empty area.
void CQtDrawingContext::FillDevice(const QRect& rcDevice, COLORREF crColour)
{
    const std::optional<QColor> colour = ToQColor(crColour);
    if (colour && !rcDevice.isEmpty())
        m_painter.fillRect(rcDevice, *colour);
}

void CQtDrawingContext::Rectangle(const CRect& rc)
{
    const QRect rcDevice = ToDevice(rc);
    if (rcDevice.isEmpty())
        return;
    const CPenDescription& pen = *m_objects.Pen(m_objects.Selected(EGdiObjectType::pen));
    const CBrushDescription& brush = *m_objects.Brush(m_objects.Selected(EGdiObjectType::brush));
    // The frame's band starts at the edge for an inside-frame pen and half its width outside for a
    // solid one; the brush fills what lies within the band.
    const int nWidth = pen.m_nWidth;
    // For a 10 by 10 rectangle and a solid pen of width 3, 1 pixel lies outside and 2 inside: the
    // outer box is 12 by 12, the filled inside 6 by 6. An inside-frame pen keeps the outer box at
    // 10 by 10 and leaves 4 by 4.
    const int nOutside = pen.m_eStyle == EPenStyle::insideFrame ? 0 : nWidth / 2;
    const QRect rcOuter = rcDevice.adjusted(-nOutside, -nOutside, nOutside, nOutside);
    const int nBand = nWidth - nOutside;
    const QRect rcInner = rcDevice.adjusted(nBand, nBand, -nBand, -nBand);
    if (!brush.m_bNull)
        FillDevice(rcInner, brush.m_crColour);
    // A pen thicker than the box would push the strips beyond it; width 8 on a 5 by 5 inside frame
    // is cut to 5, and the inner fill is empty by then.
    const int nFrame = std::min({nWidth, rcOuter.width(), rcOuter.height()});
    FillDevice(QRect(rcOuter.left(), rcOuter.top(), rcOuter.width(), nFrame), pen.m_crColour);
    FillDevice(QRect(rcOuter.left(), rcOuter.bottom() - nFrame + 1, rcOuter.width(), nFrame), pen.m_crColour);
    FillDevice(QRect(rcOuter.left(), rcOuter.top(), nFrame, rcOuter.height()), pen.m_crColour);
    FillDevice(QRect(rcOuter.right() - nFrame + 1, rcOuter.top(), nFrame, rcOuter.height()), pen.m_crColour);
}

void CQtDrawingContext::DrawText(std::u16string_view strText, const CRect& rc, uint32_t nFormat)
{
    const std::optional<QColor> colour = ToQColor(m_crText);
    // A reversed rectangle counts as empty here, before ToDevice could put it in order.
    if (IsRectEmpty(rc) || !colour)
        return;
    QRect rcText = ToDevice(rc);
    QRect rcClip = rcText;
    if (const std::optional<QRect> rcRegion = DeviceClip())
        rcClip &= *rcRegion;
    if (rcClip.isEmpty())
        return;

    int nFlags = (nFormat & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    nFlags |= (nFormat & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
    if (nFormat & DT_SINGLELINE)
        nFlags |= Qt::TextSingleLine;
    // Without DT_NOPREFIX an ampersand marks the next letter, so "&Open" shows as Open with its O
    // underlined.
    if (!(nFormat & DT_NOPREFIX))
        nFlags |= Qt::TextShowMnemonic;

    // setClipRect replaces the painter's clip, which is why the region was intersected by hand
    // above; restore brings the region's clip back along with the former font and pen.
    m_painter.save();
    m_painter.setClipRect(rcClip);
    m_painter.setFont(CurrentFont());
    const QString strQt = ToQString(strText);
    // Only the area the text covers gets a background, in white, GDI's default background colour.
    if (m_eBackgroundMode == EBackgroundMode::opaque)
        m_painter.fillRect(m_painter.boundingRect(rcText, nFlags, strQt), Qt::white);
    m_painter.setPen(*colour);
    m_painter.drawText(rcText, nFlags, strQt);
    m_painter.restore();
}

void CQtDrawingContext::SetPixel(int32_t x, int32_t y, COLORREF crColour)
{
    // The pixel is a 1 by 1 rectangle, (5, 7) giving {5, 7, 6, 8}; adding in 64 bits keeps the
    // largest coordinate from overflowing.
    FillDevice(ToDevice({x, y, ClampToInt32(int64_t{x} + 1), ClampToInt32(int64_t{y} + 1)}), crColour);
}
