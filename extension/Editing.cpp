// Editing: the properties slot, whose sheet edits copies so that only its OK reaches the object, and
// the seam through which the module registers that sheet.
#include "extension/CorvaneExtension.h"
#include "extension/EditorSeam.h"

#include "platform/ModulePath.h"

#include <map>
#include <optional>

namespace {

// What the object held before a take, to be put back when the host could not keep the edit.
struct CHeldBefore {
    std::vector<CMenuItem> items;
    CStyleSettings style;
    std::map<std::u16string, std::u16string> breakpointData;
};

}  // namespace

void CCorvaneExtension::Properties(HWindow hParent)
{
    const PFN_RunPropertiesSheet pfnRunSheet = GetPropertiesSheet();
    if (!pfnRunSheet)
        return;
    CPropertiesWork work;
    work.m_hParent = hParent;
    work.m_strModulePath = GetModuleFilePath();
    work.m_pSiteStructure = &m_SiteStructure;
    work.m_MenuItems = m_MenuItems;
    work.m_Style = m_Style;
    std::optional<CHeldBefore> before;
    work.m_fnTake = [this, &before](const CPropertiesWork& taken) {
        if (!before)
            before = CHeldBefore{m_MenuItems, m_Style, m_BreakpointData};
        TakeEdit(std::vector<CMenuItem>(taken.m_MenuItems), taken.m_Style);
    };
    work.m_fnPutBack = [this, &before] {
        if (!before)
            return;
        SetMenuItems(std::move(before->items));
        m_Style = std::move(before->style);
        m_BreakpointData = std::move(before->breakpointData);
        before.reset();
    };
    if (pfnRunSheet(work) != ESheetResult::ok || work.m_bTaken)
        return;
    TakeEdit(std::move(work.m_MenuItems), std::move(work.m_Style));
}

void CCorvaneExtension::TakeEdit(std::vector<CMenuItem> items, CStyleSettings style)
{
    SetMenuItems(std::move(items));
    m_Style = std::move(style);
    StoreBreakpointData();
}

namespace {
PFN_RunPropertiesSheet g_pfnRunPropertiesSheet = nullptr;
}

void SetPropertiesSheet(PFN_RunPropertiesSheet pfnRun)
{
    g_pfnRunPropertiesSheet = pfnRun;
}

PFN_RunPropertiesSheet GetPropertiesSheet()
{
    return g_pfnRunPropertiesSheet;
}
