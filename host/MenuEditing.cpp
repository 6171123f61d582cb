/*
 * Runs one edit and detects a change by comparing the object's stored block before and after the
 * sheet. The object holds the working state between the steps, so their order matters.
 */
#include "host/MenuEditing.h"

#include "model/SettingsBlock.h"
#include "platform/WideString.h"

#include <algorithm>

namespace {

constexpr int32_t g_nDesktopLayout = 0;

bool HasEntry(const CBlockSettings& settings, std::u16string_view strKey)
{
    return std::any_of(settings.m_Breakpoints.begin(), settings.m_Breakpoints.end(),
                       [&](const auto& entry) { return entry.first == strKey; });
}

// Records the desktop's font size under its own number when it has none, so that switching back
// to it after another layout was edited finds it.
void KeepDesktopSize(CHostedMenu& menu)
{
    const std::vector<uint8_t> block = menu.StoreBlock();
    const CBlockSettings settings = ReadSettingsBlock(block);
    const std::u16string strDesktop = FormatDecimal(g_nDesktopLayout);
    if (!HasEntry(settings, strDesktop))
        menu.LoadBlock(WithBreakpointEntry(block, strDesktop, FormatDecimal(settings.m_Style.m_nFontSize)));
}

}  // namespace

bool EditMenuObject(CHostedMenu& menu, int32_t nLayout, const std::function<void()>& runSheet)
{
    CExtensionInterface& object = menu.Object();
    object.LoadBreakpointData(g_nDesktopLayout, 0);
    if (nLayout != g_nDesktopLayout) {
        // Must come while the object is still on the desktop layout: the style's font size read
        // there is the one recorded under "0".
        KeepDesktopSize(menu);
        object.LoadBreakpointData(nLayout, 0);
    }
    // Taken after the switch and the added desktop entry, so that neither counts as a change by
    // the sheet.
    const std::vector<uint8_t> before = menu.StoreBlock();
    runSheet();
    if (menu.StoreBlock() == before)
        return false;
    // Back on the desktop before storing, so that the project's block is the one of the desktop
    // layout.
    object.LoadBreakpointData(g_nDesktopLayout, 0);
    menu.Project().m_SettingsBlock = menu.StoreBlock();
    return true;
}
