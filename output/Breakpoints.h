#pragma once
// The one setting that differs between the host's layout breakpoints: the font size, kept per
// breakpoint number as the first "|"-separated field of a text.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Output {

using CBreakpointData = std::map<std::u16string, std::u16string>;

// The size stored for the breakpoint, read as a decimal integer (an empty or non-numeric field reads
// 0); nothing when the breakpoint has no entry.
std::optional<int32_t> StoredFontSize(const CBreakpointData& data, int32_t nBreakpoint);

// The breakpoint's font-size rule on the object's identifier. A breakpoint without an entry, or whose
// stored size reads 0, takes nCurrentFontSize.
std::u16string GetBreakPointCSS(const CBreakpointData& data, int32_t nBreakpoint, int32_t nCurrentFontSize);

}  // namespace Output
