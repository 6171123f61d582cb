/*
 * Builds the font descriptions for a menu's preview from the GUI font and the style settings.
 * CaptionFont starts from MeasuringFont and adds weight, slant and quality, so a change to the
 * latter reaches both.
 */
#include "preview/PreviewFonts.h"

int32_t PreviewFontHeight(int32_t nFontSize, int32_t nLogPixelsY)
{
    // Each MulDiv rounds to a whole pixel: 10 points at 144 dots per inch give 20, then -20 * 96 /
    // 144 = -13.3, so -13.
    const int32_t nPixels = MulDiv(nFontSize, nLogPixelsY, 72);
    return MulDiv(-nPixels, 96, nLogPixelsY);
}

CFontDescription DefaultGuiFont(CDrawingContext& dc)
{
    CFontDescription guiFont;
    if (!dc.GetFontDescription(dc.GetStockObject(EStockObject::defaultGuiFont), guiFont))
        return {};
    return guiFont;
}

CFontDescription CaptionFont(const CFontDescription& guiFont, const CStyleSettings& style, int32_t nHeight)
{
    CFontDescription font = MeasuringFont(guiFont, style, nHeight);
    // Styles 2 and 3 are bold; a value above 3 is bold too, but upright.
    font.m_nWeight = style.m_nFontStyle >= 2 ? g_nFontWeightBold : g_nFontWeightNormal;
    font.m_bItalic = style.m_nFontStyle == 1 || style.m_nFontStyle == 3;
    font.m_eQuality = EFontQuality::clearTypeNatural;
    return font;
}

CFontDescription MeasuringFont(const CFontDescription& guiFont, const CStyleSettings& style, int32_t nHeight)
{
    CFontDescription font = guiFont;
    font.m_strFaceName = style.m_strFontName;
    font.m_nHeight = nHeight;
    return font;
}

CFontDescription IconFont(int32_t nHeight)
{
    CFontDescription font;
    font.m_nHeight = nHeight;
    font.m_nWeight = g_nFontWeightNormal;
    font.m_strFaceName = u"FontAwesome";
    return font;
}
