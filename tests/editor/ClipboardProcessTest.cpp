// A menu copied in one running editor pastes in another: a real clipboard, so both run on their own
// Xvfb server under Qt's xcb platform. On X11 the data stay with the process that copied them, so
// the copying peer keeps running until the pasting one is done.
#include "tests/support/XvfbServer.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

void StartPeer(QProcess& peer, const QString& strDisplay, const QString& strMode)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), strDisplay);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    peer.setProcessEnvironment(environment);
    peer.start(QStringLiteral(VANTRA_CLIPBOARD_PEER), {strMode});
}

}  // namespace

TEST(MenuClipboardProcesses, AMenuCopiedInOneRunningEditorPastesInAnother)
{
    CXvfbServer server;
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";

    QProcess copier;
    StartPeer(copier, server.Display(), QStringLiteral("copy"));
    ASSERT_TRUE(copier.waitForReadyRead(30000)) << copier.readAllStandardError().toStdString();
    ASSERT_EQ(copier.readLine().trimmed(), "copied");

    QProcess paster;
    StartPeer(paster, server.Display(), QStringLiteral("paste"));
    ASSERT_TRUE(paster.waitForFinished(30000));
    const QByteArray pasted = paster.readAllStandardOutput();
    EXPECT_EQ(paster.exitCode(), 0) << paster.readAllStandardError().toStdString();

    copier.closeWriteChannel();
    EXPECT_TRUE(copier.waitForFinished(10000));

    // Every pasted entry comes back open.
    EXPECT_EQ(pasted.toStdString(),
              "0|Home|./index.html|_self|home|Home|1\n"
              "0|Shop|https://example.org/shop|_blank|shopping-cart|Shop|1\n"
              "1|Prices|file://C:\\Docs\\price list.pdf|main||Prices|1\n"
              "2|Café ✓|mailto:cafe@example.org||coffee|Café ✓|1\n"
              "0|Back|smartlink://back|||Back|1\n");
}

// A program that ends takes its clipboard with it unless a clipboard manager saves a copy: the menu
// goes to a manager that answers, in every format; one that never answers, or none, is not waited
// for, and nothing is left owned that Qt would ask a manager about again.
TEST(MenuClipboardProcesses, AnEditorThatEndsHandsTheMenuToAClipboardManager)
{
    struct CCase {
        const char* pszManager;  // nullptr: none runs
        const char* pszPeerSays;
        bool bMenuSaved;
    };
    const CCase cases[] = {
        {"save", "taken yes, still owned no", true},
        {"silent", "taken no, still owned no", false},
        {nullptr, "taken no, still owned no", false},
    };
    for (const CCase& c : cases) {
        const std::string strCase = c.pszManager ? c.pszManager : "no manager";
        CXvfbServer server;
        ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
        QProcess manager;
        if (c.pszManager) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("DISPLAY"), server.Display());
            manager.setProcessEnvironment(environment);
            manager.start(QStringLiteral(VANTRA_CLIPBOARD_MANAGER_STUB), {QString::fromLatin1(c.pszManager)});
            ASSERT_TRUE(manager.waitForReadyRead(10000)) << strCase;
            ASSERT_EQ(manager.readLine().trimmed(), "ready");
        }
        QProcess peer;
        StartPeer(peer, server.Display(), QStringLiteral("copy-and-end"));
        ASSERT_TRUE(peer.waitForFinished(30000)) << strCase;
        EXPECT_EQ(peer.exitCode(), 0) << strCase << peer.readAllStandardError().toStdString();
        EXPECT_EQ(peer.readAllStandardOutput().trimmed().toStdString(), c.pszPeerSays) << strCase;
        if (!c.pszManager)
            continue;
        manager.waitForReadyRead(c.bMenuSaved ? 10000 : 100);
        const QString strSaved = QString::fromUtf8(manager.readAll());
        const QRegularExpression menu(QStringLiteral("KCV_MENU_DATA\"?: [1-9][0-9]*\n(.|\n)*saved\n"));
        EXPECT_EQ(menu.match(strSaved).hasMatch(), c.bMenuSaved) << strCase << ": " << strSaved.toStdString();
        manager.kill();
        manager.waitForFinished();
    }
}
