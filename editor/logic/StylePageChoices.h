#pragma once
// The style page's three small rules, decided without a window: which font entry shows a stored
// font name, the list of sizes and which of them shows a stored size, the font styles and the range
// of the padding arrows. The page shows what these say and stores only what the user picks.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The sizes of the size list, in points, in list order.
inline constexpr std::array<int32_t, 26> g_aFontSizes = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                                                         22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};
// The style list's entries; a setting's index selects one.
inline constexpr std::array<std::u16string_view, 4> g_aFontStyleNames = {u"normal", u"italic", u"bold", u"bold italic"};
// The padding arrows step within these; a typed value may be larger, but not below g_nPaddingMin.
inline constexpr int32_t g_nPaddingMin = 0;
inline constexpr int32_t g_nPaddingSpinMin = 0;
inline constexpr int32_t g_nPaddingSpinMax = 99;

// The size list's entry texts, "6" to "96".
std::vector<std::u16string> FontSizeTexts();
// The entry of the size, or -1 when the size is not in the list (it is then kept as it is).
int FontSizeIndex(int32_t nSize);

// The entry that shows the stored font name: the first whose text begins with it, ignoring case;
// failing that, the first that begins with "Arial", searched from the second entry to the end and
// then the first; -1 when neither is there. The stored name is not changed by what is shown.
int FontEntryToShow(const std::vector<std::u16string>& entries, std::u16string_view strStored);

// True when an entry of the font list begins with the stored name, ignoring case: the font (or a face
// of the family) is installed.
bool IsInstalledFont(const std::vector<std::u16string>& entries, std::u16string_view strStored);
// The entry that shows a stored font that is not installed: "Futura (not installed)".
std::u16string NotInstalledFontEntry(std::u16string_view strStored);
