#include "PropertiesSheet.h"

#include "ModuleApplication.h"
#include "PropertiesDlg.h"
#include "PropertySheet.h"
#include "StylePage.h"

ESheetResult RunPropertiesSheet(CPropertiesWork& work)
{
    CModuleApplication application;
    if (!application.CanShowWindows())
        return ESheetResult::cancel;

    // The pages are declared before the sheet, so that they outlive it; the history goes with them.
    CEditHistory history;
    CPropertiesDlg general;
    general.m_pHistory = &history;
    general.m_dwFlags |= PSP_HASHELP;
    general.m_MenuItems = work.m_MenuItems;
    general.m_pSiteStructure = work.m_pSiteStructure;
    general.m_strModulePath = work.m_strModulePath;
    CStylePage style;
    style.m_pHistory = &history;
    style.m_dwFlags |= PSP_HASHELP;
    style.m_Style = work.m_Style;
    style.m_strModulePath = work.m_strModulePath;

    CPropertySheet sheet(u"Vantra Menu", nullptr, 0);
    sheet.m_dwFlags |= PSH_HASHELP;
    SetNativeParent(sheet, work.m_hParent);
    sheet.AddPage(&general);
    sheet.AddPage(&style);
    if (sheet.DoModal() != IDOK)
        return ESheetResult::cancel;
    work.m_MenuItems = std::move(general.m_MenuItems);
    work.m_Style = std::move(style.m_Style);
    return ESheetResult::ok;
}
