#pragma once
// How deep a menu nests, for a publish that warns of menus deeper than browsers show.

#include <cstdint>
#include <span>
#include <string>

// Chromium stops nesting elements at 512, and each level of the menu takes two (a list and its
// entry), so entries below about 255 levels vanish from the page.
inline constexpr int g_nMaxShownMenuLevels = 250;

class CDeepestItem {
public:
    int m_nLevels = 0;     // 1 for a menu of top-level items alone, 0 for an empty one
    int32_t m_nItem = -1;  // the first item at that depth, by its link number
    std::u16string m_strCaption;
};

// Raises CArchiveException when the block is damaged.
CDeepestItem DeepestItem(std::span<const uint8_t> block);
