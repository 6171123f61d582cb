#pragma once
// The language of published pages, a project setting that lands in the page's lang attribute.

#include <string_view>

inline constexpr std::u16string_view g_strDefaultPageLanguage = u"en";

// True for a text shaped as a language tag ("en", "de-CH", "zh-Hant-TW", "x-klingon"): subtags of
// letters and digits, one to eight long, joined by hyphens; the first all letters and two to eight
// long, or a single "x" or "i" that some subtag follows; a later single character ("x" of private
// use) is never the last. Nothing else may reach the markup.
bool IsLanguageTag(std::u16string_view strTag);

// True for a language written right to left (Arabic, Hebrew, Persian, Urdu...), from the tag's script
// subtag, or else from the script its language is most likely written in ("az-Arab" yes, "az" no).
bool IsRightToLeftLanguage(std::u16string_view strTag);
