#pragma once
// The style settings of a menu object that the published page and the design-time picture read,
// filled from the object for one call.

#include <cstdint>
#include <string_view>

struct CStyleSettings {
    std::u16string_view m_strFontName;
    int32_t m_nFontSize = 0;   // points
    int32_t m_nFontStyle = 0;  // 0 normal, 1 italic, 2 bold, 3 bold italic
    int32_t m_nPaddingLeft = 0;
    int32_t m_nPaddingTop = 0;
    int32_t m_nPaddingRight = 0;
    int32_t m_nPaddingBottom = 0;
    uint32_t m_crText = 0;  // 0x00BBGGRR
    uint32_t m_crBackground = 0;
    uint32_t m_crTextHover = 0;
    uint32_t m_crBackgroundHover = 0;
};
