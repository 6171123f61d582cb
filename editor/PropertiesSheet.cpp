#include "PropertiesSheet.h"

#include "ModuleApplication.h"
#include "NativeDialogs.h"
#include "PropertiesDlg.h"
#include "PropertySheet.h"
#include "StylePage.h"
#include "WidgetStrings.h"
#include "WindowSizeStore.h"

namespace {

constexpr char16_t g_szSheetCaption[] = u"Vantra Menu";

// "Vantra Menu", followed by what the host edits when it names it.
std::u16string SheetCaption()
{
    const QString strDocument = GetHostDocumentName();
    if (strDocument.isEmpty())
        return g_szSheetCaption;
    return g_szSheetCaption + (u" \u2013 " + ToWide(strDocument));
}

}  // namespace

ESheetResult RunPropertiesSheet(CPropertiesWork& work)
{
    CModuleApplication application;
    if (!application.CanShowWindows())
        return ESheetResult::cancel;

    // The pages are declared before the sheet, so that they outlive it.
    CPropertiesDlg general;
    general.m_dwFlags |= PSP_HASHELP;
    general.m_MenuItems = work.m_MenuItems;
    general.m_pSiteStructure = work.m_pSiteStructure;
    general.m_strModulePath = work.m_strModulePath;
    CStylePage style;
    style.m_dwFlags |= PSP_HASHELP;
    style.m_Style = work.m_Style;
    style.m_strModulePath = work.m_strModulePath;

    SetMessageBoxCaption(g_szSheetCaption);
    CPropertySheet sheet(SheetCaption(), nullptr, 0);
    sheet.m_dwFlags |= PSH_HASHELP;
    SetNativeParent(sheet, work.m_hParent);
    sheet.AddPage(&general);
    sheet.AddPage(&style);
    sheet.Create();
    RestoreWindowSize(sheet, g_strSheetSizeEntry);
    const int nResult = sheet.DoModal();
    KeepWindowSize(sheet, g_strSheetSizeEntry);
    if (nResult != IDOK)
        return ESheetResult::cancel;
    work.m_MenuItems = std::move(general.m_MenuItems);
    work.m_Style = std::move(style.m_Style);
    return ESheetResult::ok;
}
