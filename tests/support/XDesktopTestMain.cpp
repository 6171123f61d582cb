// Tests that use the editor as a person does on a real desktop: a private X server (Xvfb) with a
// window manager (openbox), Qt on xcb, and the pointer and keyboard driven through the X server's
// test extension (xdotool), so that every click and key arrives as a real X event.
#include "tests/support/XvfbServer.h"

#include <QApplication>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool IsListingTests(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

// openbox is ready once it has taken the screen: it then names itself on the root window.
bool WaitForWindowManager()
{
    for (int nTry = 0; nTry < 200; ++nTry) {
        QProcess wm;
        wm.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (wm.waitForFinished(5000) && wm.readAllStandardOutput().contains("window id"))
            return true;
        QThread::msleep(50);
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (IsListingTests(argc, argv))
        return RUN_ALL_TESTS();

    const CXvfbServer server;
    if (server.Display().isEmpty()) {
        fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    qputenv("DISPLAY", server.Display().toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QProcess windowManager;
    windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!windowManager.waitForStarted(10000) || !WaitForWindowManager()) {
        fprintf(stderr, "openbox did not start\n");
        return 1;
    }
    int nResult = 0;
    {
        QApplication application(argc, argv);
        nResult = RUN_ALL_TESTS();
    }
    windowManager.terminate();
    if (!windowManager.waitForFinished(5000))
        windowManager.kill();
    return nResult;
}
