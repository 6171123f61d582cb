// The module runs its properties sheet on Qt Widgets. Only the module itself links the editor:
// the object knows the sheet through the editor seam alone.
#include "EditorSeam.h"
#include "PropertiesSheet.h"

namespace {

ESheetResult RunQtPropertiesSheet(CPropertiesWork& work)
{
    CSheetCopies copies;
    copies.m_hParent = work.m_hParent;
    copies.m_strModulePath = work.m_strModulePath;
    copies.m_pSiteStructure = work.m_pSiteStructure;
    copies.m_MenuItems = std::move(work.m_MenuItems);
    copies.m_Style = std::move(work.m_Style);
    const bool bOK = RunPropertiesSheet(copies);
    work.m_MenuItems = std::move(copies.m_MenuItems);
    work.m_Style = std::move(copies.m_Style);
    return bOK ? ESheetResult::ok : ESheetResult::cancel;
}

const bool g_bPropertiesSheetSet = (SetPropertiesSheet(&RunQtPropertiesSheet), true);

}  // namespace
