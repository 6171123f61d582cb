#pragma once
// The Font Awesome 4.6 icons a menu item can show: their names in the order of the item dialog's icon
// list, which draws each entry's glyph by its position, and their code points in the font.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CIconEntry {
    std::u16string_view strName;  // without the "fa-" prefix, as menu items store it
    char16_t chCodePoint;         // U+F000 to U+F2B4
};

inline constexpr int32_t g_nIconCount = 636;

// Generated from the font's class rules; see scripts/make_icon_table.py.
extern const CIconEntry g_IconTable[g_nIconCount];

// The one-character glyph of the icon named exactly strName (letter case counts), or an empty string.
std::u16string GlyphByName(std::u16string_view strName);

// The one-character glyph of table entry nIndex, or an empty string outside 0 to g_nIconCount - 1.
std::u16string GlyphByPosition(int32_t nIndex);

// Every icon name, in table order.
std::vector<std::u16string> IconNames();
