/*
 * Answers each drawing call from a few kept values and an object table, and appends a record of it
 * to m_Calls. Record notes the kind of call with the text colour and clip of that moment; the
 * caller then fills in arguments and answer. Creating, selecting and deleting go on to m_objects,
 * whose selected font, pen and brush are copied into the records of measuring and drawing. Refused
 * selections and deletions also leave a line in m_Faults.
 */
#include "tests/support/RecordingContext.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

CFontDescription CRecordingContext::DefaultGuiFontDescription()
{
    // Unusual values in every field, so that a test sees which of them a font kept.
    CFontDescription font;
    // This height gives lines of 14 and characters 5 wide in the made-up metrics.
    font.m_nHeight = -11;
    font.m_nWidth = 3;
    font.m_nEscapement = 5;
    font.m_nOrientation = 7;
    font.m_nWeight = 300;
    font.m_bItalic = false;
    font.m_bUnderline = true;
    font.m_bStrikeOut = true;
    font.m_nCharSet = 1;
    font.m_nOutPrecision = 2;
    font.m_nClipPrecision = 3;
    font.m_eQuality = EFontQuality::antialiased;
    font.m_nPitchAndFamily = 0x22;
    font.m_strFaceName = u"GUI Face";
    return font;
}

CRecordingContext::CRecordingContext(const CRect& rcSurface, int32_t nLogPixelsY, const CFontDescription& guiFont)
    : m_rcSurface(rcSurface), m_nLogPixelsY(nLogPixelsY), m_objects(guiFont)
{
}

// The reference points into m_Calls, so it holds only until the next Record; callers fill it in
// before recording anything else. The colour and clip are those before the call takes effect,
// since the setters change them after recording.
CDrawCall& CRecordingContext::Record(EDrawCall eCall)
{
    CDrawCall& call = m_Calls.emplace_back();
    call.m_eCall = eCall;
    call.m_crText = m_crText;
    call.m_rcClip = m_rcClip;
    return call;
}

std::vector<CDrawCall> CRecordingContext::CallsOf(EDrawCall eCall) const
{
    std::vector<CDrawCall> calls;
    for (const CDrawCall& call : m_Calls) {
        if (call.m_eCall == eCall)
            calls.push_back(call);
    }
    return calls;
}

const CFontDescription& CRecordingContext::SelectedFont() const
{
    return *m_objects.Font(m_objects.Selected(EGdiObjectType::font));
}

int32_t CRecordingContext::LineHeight(const CFontDescription& font)
{
    // The sign of the height is dropped: -11 gives 14 in the end, and 0 gives 12 + 3 = 15.
    const int32_t nPixels = font.m_nHeight == 0 ? 12 : std::abs(font.m_nHeight);
    return nPixels + 3;
}

CRect CRecordingContext::GetClipBox()
{
    CRect rcBox = m_rcSurface;
    // The clip is in device coordinates, so it is shifted by the surface's corner before the two
    // are intersected: with the corner at (0, 100), a region from (10, 20) to (60, 40) becomes
    // (10, 120) to (60, 140).
    if (m_rcClip) {
        CRect rcRegion = *m_rcClip;
        OffsetRect(rcRegion, m_rcSurface.left, m_rcSurface.top);
        rcBox = IntersectRect(rcBox, rcRegion);
    }
    Record(EDrawCall::getClipBox).m_rc = rcBox;
    return rcBox;
}

CGdiHandle CRecordingContext::CreateRectRgn(const CRect& rcDevice)
{
    CDrawCall& call = Record(EDrawCall::createRectRgn);
    call.m_rc = rcDevice;
    call.m_hResult = m_objects.AddRegion(rcDevice);
    return call.m_hResult;
}

void CRecordingContext::SelectClipRgn(CGdiHandle hRegion)
{
    Record(EDrawCall::selectClipRgn).m_hObject = hRegion;
    // A null handle lifts the clip. A region is copied, so deleting it later leaves the clip as it
    // is; a handle of no region keeps the old clip.
    if (!hRegion) {
        m_rcClip.reset();
    } else if (const CRect* pRegion = m_objects.Region(hRegion)) {
        m_rcClip = *pRegion;
    } else {
        m_Faults.push_back("SelectClipRgn of no region");
    }
}

int32_t CRecordingContext::GetLogPixelsY()
{
    Record(EDrawCall::getLogPixelsY);
    return m_nLogPixelsY;
}

CGdiHandle CRecordingContext::GetStockObject(EStockObject eObject)
{
    CDrawCall& call = Record(EDrawCall::getStockObject);
    call.m_hResult = m_objects.Stock(eObject);
    return call.m_hResult;
}

bool CRecordingContext::GetFontDescription(CGdiHandle hFont, CFontDescription& description)
{
    CDrawCall& call = Record(EDrawCall::getFontDescription);
    call.m_hObject = hFont;
    // For a handle of no font the caller's description stays untouched.
    const CFontDescription* pFont = m_objects.Font(hFont);
    call.m_bResult = pFont != nullptr;
    if (pFont)
        description = *pFont;
    return call.m_bResult;
}

CGdiHandle CRecordingContext::CreateFontIndirect(const CFontDescription& description)
{
    CDrawCall& call = Record(EDrawCall::createFontIndirect);
    call.m_font = description;
    call.m_hResult = m_objects.AddFont(description);
    return call.m_hResult;
}

CGdiHandle CRecordingContext::CreatePen(EPenStyle eStyle, int32_t nWidth, COLORREF crColour)
{
    CDrawCall& call = Record(EDrawCall::createPen);
    call.m_pen = {eStyle, nWidth, crColour};
    call.m_crColour = crColour;
    call.m_hResult = m_objects.AddPen(call.m_pen);
    return call.m_hResult;
}

CGdiHandle CRecordingContext::CreateSolidBrush(COLORREF crColour)
{
    CDrawCall& call = Record(EDrawCall::createSolidBrush);
    call.m_crColour = crColour;
    call.m_hResult = m_objects.AddBrush({false, crColour});
    return call.m_hResult;
}

CGdiHandle CRecordingContext::SelectObject(CGdiHandle hObject)
{
    CDrawCall& call = Record(EDrawCall::selectObject);
    call.m_hObject = hObject;
    call.m_hResult = m_objects.Select(hObject);
    if (!call.m_hResult)
        m_Faults.push_back("SelectObject of no font, pen or brush");
    return call.m_hResult;
}

bool CRecordingContext::DeleteObject(CGdiHandle hObject)
{
    CDrawCall& call = Record(EDrawCall::deleteObject);
    call.m_hObject = hObject;
    call.m_bResult = m_objects.Delete(hObject);
    if (!call.m_bResult)
        m_Faults.push_back("DeleteObject refused");
    return call.m_bResult;
}

CSize CRecordingContext::GetTextExtent(std::u16string_view strText)
{
    CDrawCall& call = Record(EDrawCall::getTextExtent);
    const CFontDescription& font = SelectedFont();
    // Taking the 3 back off leaves the pixel height: for -11 that is 11 / 2 = 5 per character, so
    // "abc" measures 15 by 14. Empty text is 0 wide but still a full line high.
    const int32_t nCharWidth = std::max(1, (LineHeight(font) - 3) / 2);
    call.m_strText = strText;
    call.m_selectedFont = font;
    call.m_size = {static_cast<int32_t>(strText.size()) * nCharWidth, LineHeight(font)};
    return call.m_size;
}

COLORREF CRecordingContext::SetTextColor(COLORREF crColour)
{
    // The record carries both colours: the new one in m_crColour and, through Record, the former
    // one in m_crText.
    Record(EDrawCall::setTextColor).m_crColour = crColour;
    return std::exchange(m_crText, crColour);
}

EBackgroundMode CRecordingContext::SetBkMode(EBackgroundMode eMode)
{
    // The mode travels in m_nFormat, as the record has no field of its own for it.
    Record(EDrawCall::setBkMode).m_nFormat = static_cast<uint32_t>(eMode);
    return std::exchange(m_eBackgroundMode, eMode);
}

void CRecordingContext::Rectangle(const CRect& rc)
{
    CDrawCall& call = Record(EDrawCall::rectangle);
    call.m_rc = rc;
    // Descriptions are copied, so the record can still be checked after the pen and brush are
    // deleted.
    call.m_pen = *m_objects.Pen(m_objects.Selected(EGdiObjectType::pen));
    call.m_brush = *m_objects.Brush(m_objects.Selected(EGdiObjectType::brush));
}

void CRecordingContext::DrawText(std::u16string_view strText, const CRect& rc, uint32_t nFormat)
{
    CDrawCall& call = Record(EDrawCall::drawText);
    call.m_strText = strText;
    call.m_rc = rc;
    call.m_nFormat = nFormat;
    call.m_selectedFont = SelectedFont();
}

void CRecordingContext::SetPixel(int32_t x, int32_t y, COLORREF crColour)
{
    CDrawCall& call = Record(EDrawCall::setPixel);
    call.m_x = x;
    call.m_y = y;
    call.m_crColour = crColour;
}
