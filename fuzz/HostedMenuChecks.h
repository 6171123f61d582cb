#pragma once
// vantra's side of a loaded menu: the module opened once through dlopen, as vantra opens it, and the
// checks on a menu loaded from a project or a raw block.

#include "fuzz/FuzzChecks.h"
#include "host/HostError.h"
#include "host/HostedMenu.h"
#include "model/SettingsBlock.h"

#include <memory>
#include <optional>

inline const CExtensionModule& FuzzedModule()
{
    // Never unloaded: the leak checker resolves the module's frames at exit.
    static const CExtensionModule* s_pModule = new CExtensionModule(VANTRA_MODULE_PATH);
    return *s_pModule;
}

inline std::optional<CHostedMenu> OpenHostedMenu(CProject project, const char* pszSource)
{
    try {
        return std::optional<CHostedMenu>(std::in_place, FuzzedModule(), std::move(project), pszSource);
    } catch (const CHostError&) {
        return std::nullopt;  // damaged: vantra says so on one line and stops
    }
}

// What vantra does with a menu it has opened: shows it from the block the module stores, and saves
// that block, which must open again to the same settings.
inline void RequireSoundMenu(CHostedMenu& menu)
{
    const std::vector<uint8_t> stored = menu.StoreBlock();
    try {
        const CBlockSettings shown = ReadSettingsBlock(stored);
        CExtensionInterface& object = menu.Object();
        Require(shown.m_Items.size() == static_cast<size_t>(object.GetURLCount()),
                "show lists every item that the module numbers");
        for (size_t i = 0; i < shown.m_Items.size(); ++i)
            Require(object.GetURL(static_cast<int32_t>(i)) == shown.m_Items[i].m_strURL,
                    "show numbers the items as the module's link slots do");
    } catch (const CArchiveException&) {
        Require(false, "show reads every block that the module stores");
    }

    CProject saved = menu.Project();
    saved.m_SettingsBlock = stored;
    std::optional<CHostedMenu> reopened = OpenHostedMenu(std::move(saved), "saved project");
    Require(reopened.has_value(), "a saved menu opens again");
    Require(reopened->StoreBlock() == stored, "a saved menu opens again to the same settings");
}
