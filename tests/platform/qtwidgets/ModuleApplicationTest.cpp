// Runs without an application object of its own, as a host that has none.
#include "platform/qtwidgets/ModuleApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The outer object makes the application and the nested one finds it already there, so the
// application goes away with the outer object at the end of the scope.
TEST(ModuleApplication, MakesAnApplicationOnlyWhenTheHostHasNone)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    {
        CModuleApplication application;
        EXPECT_TRUE(application.OwnsApplication());
        EXPECT_TRUE(application.CanShowWindows());
        CModuleApplication nested;
        EXPECT_FALSE(nested.OwnsApplication());
    }
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST(ModuleApplication, ANonGuiApplicationCannotShowWindows)
{
    // QCoreApplication keeps a reference to the count and uses the argument array while it lives,
    // so these locals are declared before it.
    int nArgc = 1;
    char szName[] = "host";
    char* argv[] = {szName, nullptr};
    QCoreApplication host(nArgc, argv);
    CModuleApplication application;
    EXPECT_FALSE(application.OwnsApplication());
    EXPECT_FALSE(application.CanShowWindows());
}

}  // namespace
