// The manual lies next to the module, named like it with the extension ".pdf".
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
