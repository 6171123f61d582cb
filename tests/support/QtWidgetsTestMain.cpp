// Widget tests run inside a QApplication on the offscreen platform.
#include <QApplication>

#include <gtest/gtest.h>

namespace {

QtMessageHandler g_pfnDefaultHandler = nullptr;

// The offscreen platform says so each time a popup takes the mouse and keyboard: noise in the output.
void SkipGrabNotices(QtMsgType eType, const QMessageLogContext& context, const QString& strMessage)
{
    if (strMessage.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_pfnDefaultHandler(eType, context, strMessage);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_pfnDefaultHandler = qInstallMessageHandler(SkipGrabNotices);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
