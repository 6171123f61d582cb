/*
 * Builds a CStyleSettings by assigning the object's font, padding and colour fields one at a time;
 * the object is only read.
 */
#include "StyleSettingsOf.h"

CStyleSettings StyleSettingsOf(const CCorvaneExtension& object)
{
    // A style field without an assignment below keeps the value that default construction gives
    // it.
    CStyleSettings settings;
    settings.m_strFontName = object.m_strFontName;
    settings.m_nFontSize = object.m_nFontSize;
    settings.m_nFontStyle = object.m_nFontStyle;
    settings.m_nPaddingLeft = object.m_nPaddingLeft;
    settings.m_nPaddingTop = object.m_nPaddingTop;
    settings.m_nPaddingRight = object.m_nPaddingRight;
    settings.m_nPaddingBottom = object.m_nPaddingBottom;
    settings.m_crText = object.m_crText;
    settings.m_crBackground = object.m_crBackground;
    settings.m_crTextHover = object.m_crTextHover;
    settings.m_crBackgroundHover = object.m_crBackgroundHover;
    return settings;
}
