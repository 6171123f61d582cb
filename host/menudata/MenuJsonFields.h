#pragma once
// The names of the JSON form, shared by its writer and its reader.

namespace MenuJson {
inline constexpr const char* kFormat = "vantra-menu";
inline constexpr int kVersion = 1;
// The font style by name, in the order of its stored index.
inline constexpr const char* kFontStyles[] = {"normal", "italic", "bold", "bold italic"};
// The colour that is no colour (CLR_DEFAULT).
inline constexpr const char* kDefaultColor = "default";
inline constexpr uint32_t kClrDefault = 0xFF000000;
}  // namespace MenuJson
