/*
 * Finds a breakpoint's font size under its number in decimal and builds its CSS rule in pixels.
 */
#include "output/Breakpoints.h"

#include "output/StyleSheet.h"
#include "platform/WideString.h"

namespace Output {

std::optional<int32_t> StoredFontSize(const CBreakpointData& data, int32_t nBreakpoint)
{
    const auto found = data.find(FormatDecimal(nBreakpoint));
    if (found == data.end())
        return std::nullopt;
    return ParseLeadingInt(GetField(found->second, 0, u'|'));
}

std::u16string GetBreakPointCSS(const CBreakpointData& data, int32_t nBreakpoint, int32_t nCurrentFontSize)
{
    // A missing entry and a stored 0 both become 0, so one test covers the two.
    int32_t nSize = StoredFontSize(data, nBreakpoint).value_or(0);
    if (nSize == 0)
        nSize = nCurrentFontSize;
    // The $ID$ mark goes out as it stands.
    std::u16string strOut = u"#$ID$\r\n{\r\n   font-size: ";
    strOut.append(PointsToPixels(nSize));
    strOut.append(u"px;\r\n}\r\n");
    return strOut;
}

}  // namespace Output
