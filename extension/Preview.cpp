// The preview slots: the object's picture on the host's canvas and its smallest size.
#include "CorvaneExtension.h"

#include "MenuPreview.h"
#include "ScreenContext.h"

void CCorvaneExtension::Draw(CDrawingContext* pDC, const CRect* pRect)
{
    if (!pDC || !pRect)
        return;
    m_nItemHeight = CMenuPreview(m_Style, m_MenuItems).Draw(*pDC, *pRect);
}

void CCorvaneExtension::GetMinimumSize(int32_t& nWidth, int32_t& nHeight)
{
    nWidth = 10;
    nHeight = 10;
    // Without a screen there is no font to measure, and the smallest size stays 10 by 10.
    const std::unique_ptr<CDrawingContext> pScreen = CreateScreenContext();
    if (pScreen)
        CMenuPreview(m_Style, m_MenuItems).GetMinimumSize(*pScreen, nWidth, nHeight);
}
