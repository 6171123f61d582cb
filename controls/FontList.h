#pragma once
// Which installed fonts the font list offers, and in which order: scalable outline fonts only, no
// symbol fonts, no vertical-writing ("@") variants, one entry per face name, sorted without regard
// to letter case. Plain code, so that tests give it any set of fonts.

#include <string>
#include <vector>

struct CFontFace {
    std::u16string m_strName;
    bool m_bScalable = false;  // an outline font, not a raster or device font
    bool m_bSymbol = false;    // its character set is the symbol set
};

bool IsListedFont(const CFontFace& face);

std::vector<std::u16string> FontListOf(const std::vector<CFontFace>& faces);
