// Help finds the manual as the PDF named like the module, next to it.
#include "ManualPath.h"

#include <gtest/gtest.h>

TEST(ManualPath, TheManualIsThePdfNamedLikeTheModule)
{
    const struct {
        const char16_t* pszModule;
        const char16_t* pszManual;
    } cases[] = {
        {u"/opt/vantra/vantramenu.cvx64", u"/opt/vantra/vantramenu.pdf"},
        {u"C:\\Ext\\vantramenu.cvx", u"C:\\Ext\\vantramenu.pdf"},
        {u"/ext/menu.ucvx", u"/ext/menu.pdf"},
        {u"/a.cvx64/menu.cvx64", u"/a.pdf/menu.pdf"},
        {u"/ext/menu.CVX64", u"/ext/menu.CVX64"},  // with letter case
    };
    for (const auto& test : cases)
        EXPECT_EQ(ManualPathOf(test.pszModule), test.pszManual);
}
