#include "editor/PropertiesSheet.h"

#include "editor/PropertiesDlg.h"
#include "editor/StylePage.h"
#include "editor/WindowSizeStore.h"
#include "platform/qtwidgets/ModuleApplication.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "platform/qtwidgets/PropertySheet.h"
#include "platform/qtwidgets/WidgetStrings.h"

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

// OK for a host that keeps the edit at once: the object takes the copies and the host keeps them;
// when it cannot, the object is put back and the sheet stays open with the host's message.
bool KeptByHost(CPropertiesWork& work, const CPropertiesDlg& general, const CStylePage& style, const CHostKeep& keep)
{
    work.m_MenuItems = general.m_MenuItems;
    work.m_Style = style.m_Style;
    work.m_fnTake(work);
    const std::u16string strFailure = keep();
    if (strFailure.empty()) {
        work.m_bTaken = true;
        return true;
    }
    work.m_fnPutBack();
    AfxMessageBox(
        u"The menu could not be saved: " + strFailure +
            u"\nYour changes are still here: press OK to try again, or Cancel to leave the project as it was.",
        MB_OK | MB_ICONSTOP);
    return false;
}

}  // namespace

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

    SetMessageBoxCaption(g_szSheetCaption);
    CPropertySheet sheet(SheetCaption(), nullptr, 0);
    sheet.m_dwFlags |= PSH_HASHELP;
    SetNativeParent(sheet, work.m_hParent);
    sheet.AddPage(&general);
    sheet.AddPage(&style);
    if (const CHostKeep* pKeep = GetHostKeep(); pKeep != nullptr && work.m_fnTake && work.m_fnPutBack) {
        general.m_bTreeOutlivesOK = true;
        sheet.m_fnConfirmOK = [&work, &general, &style, pKeep] { return KeptByHost(work, general, style, *pKeep); };
    }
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
