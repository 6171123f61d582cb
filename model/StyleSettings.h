#pragma once
// The twelve style settings of a menu object: what the style page edits, the page output and the
// preview read, and the properties sheet copies out and back. The object owns one; the stored block
// keeps the fields in an order of its own, interleaved with reserved values.

#include <cstdint>
#include <string>

class CStyleSettings {
public:
    std::u16string m_strFontName;
    int32_t m_nFontSize = 0;   // points
    int32_t m_nFontStyle = 0;  // 0 normal, 1 italic, 2 bold, 3 bold italic
    int32_t m_nPaddingLeft = 0;  // pixels, as the other three
    int32_t m_nPaddingTop = 0;
    int32_t m_nPaddingRight = 0;
    int32_t m_nPaddingBottom = 0;
    uint32_t m_crText = 0;  // 0x00BBGGRR
    uint32_t m_crBackground = 0;
    uint32_t m_crTextHover = 0;
    uint32_t m_crBackgroundHover = 0;
    std::u16string m_strBackText;  // caption of the generated entry that leads back a level

    friend bool operator==(const CStyleSettings&, const CStyleSettings&) = default;
};
