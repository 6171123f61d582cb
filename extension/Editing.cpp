// Editing: the properties slot, whose sheet edits copies so that only its OK reaches the object, and
// the seam through which the module registers that sheet.
#include "CorvaneExtension.h"
#include "EditorSeam.h"

#include "ModulePath.h"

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
    if (pfnRunSheet(work) != ESheetResult::ok)
        return;
    SetMenuItems(std::move(work.m_MenuItems));
    m_Style = std::move(work.m_Style);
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
