// The preview slots: the object's picture on the host's canvas and its smallest size.
#include "CorvaneExtension.h"

#include "MenuPreview.h"
#include "ScreenContext.h"

namespace {

CPreviewStyle PreviewStyleOf(const CCorvaneExtension& object)
{
    CPreviewStyle style;
    style.m_strFontName = object.m_strFontName;
    style.m_nFontSize = object.m_nFontSize;
    style.m_nFontStyle = object.m_nFontStyle;
    style.m_nPaddingLeft = object.m_nPaddingLeft;
    style.m_nPaddingTop = object.m_nPaddingTop;
    style.m_nPaddingRight = object.m_nPaddingRight;
    style.m_nPaddingBottom = object.m_nPaddingBottom;
    style.m_crText = object.m_crText;
    style.m_crBackground = object.m_crBackground;
    return style;
}

}  // namespace

void CCorvaneExtension::Draw(CDrawingContext* pDC, const CRect* pRect)
{
    if (!pDC || !pRect)
        return;
    m_nItemHeight = CMenuPreview(PreviewStyleOf(*this), m_MenuItems).Draw(*pDC, *pRect);
}

void CCorvaneExtension::GetMinimumSize(int32_t& nWidth, int32_t& nHeight)
{
    nWidth = 10;
    nHeight = 10;
    // Without a screen there is no font to measure, and the smallest size stays 10 by 10.
    const std::unique_ptr<CDrawingContext> pScreen = CreateScreenContext();
    if (pScreen)
        CMenuPreview(PreviewStyleOf(*this), m_MenuItems).GetMinimumSize(*pScreen, nWidth, nHeight);
}
