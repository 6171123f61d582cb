#pragma once
// The twelve style settings of a menu object, with those of a new one: what the style page edits, the
// page output and the preview read, and the properties sheet copies out and back. The object owns
// one; the stored block keeps the fields in an order of its own, interleaved with reserved values.

#include <cstdint>
#include <string>

class CStyleSettings {
public:
    std::u16string m_strFontName;
    int32_t m_nFontSize = 0;     // points
    int32_t m_nFontStyle = 0;    // 0 normal, 1 italic, 2 bold, 3 bold italic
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

    // The style of a new menu object: white Arial of 10 points on #424242, black on #A9A9A9 under the
    // pointer, paddings of 15 (top and bottom) and 20 (left and right), the back entry "back".
    static CStyleSettings ForNewObject()
    {
        CStyleSettings style;
        style.m_strFontName = u"Arial";
        style.m_nFontSize = 10;
        style.m_nFontStyle = 0;
        style.m_nPaddingLeft = 20;
        style.m_nPaddingTop = 15;
        style.m_nPaddingRight = 20;
        style.m_nPaddingBottom = 15;
        style.m_crText = 0xFFFFFF;
        style.m_crBackground = 0x424242;
        style.m_crTextHover = 0x000000;
        style.m_crBackgroundHover = 0xA9A9A9;
        style.m_strBackText = u"back";
        return style;
    }
};
