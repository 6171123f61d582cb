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

void CopyStyleInto(const CStyleSettings& style, CStylePage& page)
{
    page.m_strFontName = style.m_strFontName;
    page.m_nFontSize = style.m_nFontSize;
    page.m_crText = style.m_crText;
    page.m_crTextHover = style.m_crTextHover;
    page.m_crBackground = style.m_crBackground;
    page.m_crBackgroundHover = style.m_crBackgroundHover;
    page.m_strBackText = style.m_strBackText;
    page.m_nFontStyle = style.m_nFontStyle;
    page.m_nPaddingLeft = style.m_nPaddingLeft;
    page.m_nPaddingTop = style.m_nPaddingTop;
    page.m_nPaddingRight = style.m_nPaddingRight;
    page.m_nPaddingBottom = style.m_nPaddingBottom;
}

void CopyStyleFrom(const CStylePage& page, CStyleSettings& style)
{
    style.m_strFontName = page.m_strFontName;
    style.m_nFontSize = page.m_nFontSize;
    style.m_crText = page.m_crText;
    style.m_crTextHover = page.m_crTextHover;
    style.m_crBackground = page.m_crBackground;
    style.m_crBackgroundHover = page.m_crBackgroundHover;
    style.m_strBackText = page.m_strBackText;
    style.m_nFontStyle = page.m_nFontStyle;
    style.m_nPaddingLeft = page.m_nPaddingLeft;
    style.m_nPaddingTop = page.m_nPaddingTop;
    style.m_nPaddingRight = page.m_nPaddingRight;
    style.m_nPaddingBottom = page.m_nPaddingBottom;
}

// "Vantra Menu", followed by what the host edits when it names it.
std::u16string SheetCaption()
{
    const QString strDocument = GetHostDocumentName();
    if (strDocument.isEmpty())
        return g_szSheetCaption;
    return g_szSheetCaption + (u" \u2013 " + ToWide(strDocument));
}

}  // namespace

bool RunPropertiesSheet(CSheetCopies& work)
{
    CModuleApplication application;
    if (!application.CanShowWindows())
        return false;

    // The pages are declared before the sheet, so that they outlive it.
    CPropertiesDlg general;
    general.m_dwFlags |= PSP_HASHELP;
    general.m_MenuItems = work.m_MenuItems;
    general.m_pSiteStructure = work.m_pSiteStructure;
    general.m_strModulePath = work.m_strModulePath;
    CStylePage style;
    style.m_dwFlags |= PSP_HASHELP;
    CopyStyleInto(work.m_Style, style);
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
        return false;
    work.m_MenuItems = general.m_MenuItems;
    CopyStyleFrom(style, work.m_Style);
    return true;
}
