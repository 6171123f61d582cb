#pragma once
// The pointer and the keyboard of the test's X server, driven as a person drives them: each call
// sends real X events through the server's test extension (xdotool), then lets the application
// take them in.

#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

inline void XDo(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(xdotool.waitForFinished(10000)) << arguments.join(u' ').toStdString();
    ASSERT_EQ(xdotool.exitCode(), 0) << arguments.join(u' ').toStdString() << ": "
                                     << xdotool.readAllStandardError().toStdString();
    QTest::qWait(60);
}

inline void XMoveTo(const QPoint& ptScreen)
{
    XDo({QStringLiteral("mousemove"), QString::number(ptScreen.x()), QString::number(ptScreen.y())});
}

// Moves there in steps, as a hand does, so that the widget sees the way.
inline void XMoveAlong(const QPoint& ptFrom, const QPoint& ptTo, int nSteps = 6)
{
    for (int nStep = 1; nStep <= nSteps; ++nStep)
        XMoveTo(ptFrom + (ptTo - ptFrom) * nStep / nSteps);
}

inline void XButtonDown()
{
    XDo({QStringLiteral("mousedown"), QStringLiteral("1")});
}
inline void XButtonUp()
{
    XDo({QStringLiteral("mouseup"), QStringLiteral("1")});
}
inline void XClickAt(const QPoint& ptScreen)
{
    XMoveTo(ptScreen);
    XDo({QStringLiteral("click"), QStringLiteral("1")});
}
// Keys as xdotool names them: "Return", "Escape", "ctrl+z".
inline void XKey(const QString& strKeys)
{
    XDo({QStringLiteral("key"), strKeys});
}
