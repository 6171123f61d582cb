#pragma once
// The support files that vantra publishes beside a page when the module names them: jQuery and the
// Font Awesome font. The build copies them from the pinned npm packages into "support" beside vantra,
// and an installation keeps them beside the module (InstallLayout.h); nothing is fetched when a page
// is published.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::u16string_view g_strJQueryFile = u"jquery-1.11.1.min.js";
inline constexpr std::u16string_view g_strIconFontFile = u"fontawesome-webfont.ttf";

// Whether vantra carries a support file of that name.
bool IsKnownSupportFile(std::u16string_view strName);

// The bytes of a known support file; raises CHostError when the build did not bring it.
std::vector<uint8_t> ReadSupportFile(std::u16string_view strName);

// The rules of the icon classes ("fa", "fa-star" and the rest), without the package's own font face,
// whose paths do not fit a published page; raises CHostError like ReadSupportFile.
std::string IconClassRules();
