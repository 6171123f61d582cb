// The manual lies next to the module, named like it with the extension ".pdf", and its web pages in
// the folder named like the PDF with "-manual".
#include "editor/logic/ManualPath.h"
#include "platform/WideString.h"

#include <gtest/gtest.h>

TEST(CPropertiesDlgHelp, TheManualIsNamedLikeTheModule)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"/opt/vantra/vantramenu.cvx64", u"/opt/vantra/vantramenu.pdf"},
        {u"C:\\Modules\\vantramenu.cvx", u"C:\\Modules\\vantramenu.pdf"},
        {u"/opt/vantramenu.ucvx", u"/opt/vantramenu.pdf"},
        // Every occurrence, as the host's own rule has it; letter case counts.
        {u"/opt/a.cvx64/vantramenu.cvx64", u"/opt/a.pdf/vantramenu.pdf"},
        {u"/opt/vantramenu.CVX64", u"/opt/vantramenu.CVX64"},
    };
    for (const auto& [pszModule, pszManual] : cases)
        EXPECT_EQ(ManualPathOf(pszModule), pszManual) << Utf16ToUtf8(pszModule);
}

TEST(CPropertiesDlgHelp, EachWindowHasASectionPageInTheWebManual)
{
    const std::pair<EManualSection, const char16_t*> sections[] = {
        {EManualSection::GeneralPage, u"/opt/vantra/vantramenu-manual/general-page.html"},
        {EManualSection::StylePage, u"/opt/vantra/vantramenu-manual/style-page.html"},
        {EManualSection::ItemDialog, u"/opt/vantra/vantramenu-manual/item-dialog.html"},
        {EManualSection::PagePicker, u"/opt/vantra/vantramenu-manual/page-picker.html"},
    };
    for (const auto& [nSection, pszPage] : sections)
        EXPECT_EQ(ManualSectionPathOf(u"/opt/vantra/vantramenu.cvx64", nSection), pszPage) << Utf16ToUtf8(pszPage);
    // The folder follows the PDF's name; a module of another extension keeps its whole name.
    EXPECT_EQ(ManualSectionPathOf(u"C:\\M\\menu.cvx", EManualSection::StylePage),
              u"C:\\M\\menu-manual/style-page.html");
    EXPECT_EQ(ManualSectionPathOf(u"/opt/menu.so", EManualSection::ItemDialog),
              u"/opt/menu.so-manual/item-dialog.html");
}
