// Properties called by a host that has no application object: the module makes its own for the
// time its sheet is open. The test speaks for the host through the boundary alone; when the module's
// application starts, a routine registered with Qt closes the sheet as a person would with Escape.
#include "host/ExtensionModule.h"
#include "tests/support/StoredBytes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QString g_strSheetCaption;

void CloseTheSheetOnceShown()
{
    auto* pTimer = new QTimer(qApp);
    QObject::connect(pTimer, &QTimer::timeout, [] {
        QWidget* pSheet = QApplication::activeModalWidget();
        if (!pSheet)
            return;
        g_strSheetCaption = pSheet->windowTitle();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(pSheet, &escape);
    });
    pTimer->start(20);
}

Q_COREAPP_STARTUP_FUNCTION(CloseTheSheetOnceShown)

}  // namespace

TEST(ModuleSheet, PropertiesWithoutTheHostsApplicationRunsInTheModulesOwn)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    const CExtensionModule module(VANTRA_MODULE_PATH);
    CExtensionModule::CObjectPtr pObject = module.CreateObject();
    const std::vector<uint8_t> before = StoredBytes(*pObject);
    pObject->Properties(0);
    EXPECT_EQ(g_strSheetCaption, "Vantra Menu");
    EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the module's application ends with its sheet";
    EXPECT_EQ(StoredBytes(*pObject), before);
}
