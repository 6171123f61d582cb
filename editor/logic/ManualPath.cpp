/*
 * Derives the manual's paths from the module's path by text alone; whether the files exist is not
 * checked.
 */
#include "editor/logic/ManualPath.h"

#include "platform/WideString.h"

std::u16string ManualPathOf(std::u16string_view strModulePath)
{
    std::u16string strPath(strModulePath);
    // The longer ".cvx64" comes first, or "menu.cvx64" would turn into "menu.pdf64".
    for (std::u16string_view strExtension : {u".cvx64", u".cvx", u".ucvx"})
        ReplaceAll(strPath, strExtension, u".pdf");
    return strPath;
}

std::u16string_view ManualSectionName(EManualSection nSection)
{
    switch (nSection) {
    case EManualSection::GeneralPage: return u"general-page";
    case EManualSection::StylePage: return u"style-page";
    case EManualSection::ItemDialog: return u"item-dialog";
    case EManualSection::PagePicker: return u"page-picker";
    }
    return u"general-page";
}

std::u16string ManualSectionPathOf(std::u16string_view strModulePath, EManualSection nSection)
{
    std::u16string strFolder = ManualPathOf(strModulePath);
    constexpr std::u16string_view strPdf = u".pdf";
    // "menu.cvx" ends up as "menu-manual/style-page.html" for the style page; a name without a
    // known extension keeps its ending before "-manual".
    if (strFolder.size() >= strPdf.size() &&
        strFolder.compare(strFolder.size() - strPdf.size(), strPdf.size(), strPdf) == 0)
        strFolder.resize(strFolder.size() - strPdf.size());
    return strFolder + u"-manual/" + std::u16string(ManualSectionName(nSection)) + u".html";
}
