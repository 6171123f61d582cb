// The properties slot: the sheet edits copies, and only its OK reaches the object.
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
