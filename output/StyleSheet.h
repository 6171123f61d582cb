#pragma once
// The menu's style rules, and the small formatters they share with the breakpoint rules.

#include "model/StyleSettings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Output {

// The rules of the menu, every line ending in CR LF; "$ID$" stands for the object.
std::u16string GetCSS(const CStyleSettings& settings);

// A size in points as the pixel text of the style page's sizes: "13" for 10 points. A size between
// two of them takes the next larger one; sizes above 96 give "12".
std::u16string_view PointsToPixels(int32_t nPoints);

// "#RRGGBB" in upper-case hex of a 0x00BBGGRR colour; the top byte is ignored.
std::u16string ColorToHex(uint32_t crColor);

// The font name as it goes into the font-family declaration. Characters that could end the
// declaration, the rule or the style element, open a block, string or comment, or escape, become CSS
// hex escapes ("\3B "), which the browser reads back as the same characters of the name. Every other
// name, blanks and letters of any script included, is written unchanged.
void AppendFontName(std::u16string& strOut, std::u16string_view strFontName);

}  // namespace Output
