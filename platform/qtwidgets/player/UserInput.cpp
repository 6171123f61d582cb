#include "UserInput.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

QWindow* WindowOf(QWidget& widget)
{
    QWidget* pTop = widget.window();
    pTop->winId();
    return pTop->windowHandle();
}

QPoint InWindow(QWidget& widget, QPoint ptLocal)
{
    return widget.mapTo(widget.window(), ptLocal);
}

// Every separate click starts well after the last one, so that two clicks of a script (or of
// nested windows, whose first click comes before the outer click has returned) never pair up
// into a double click.
void StartSeparateGesture()
{
    QTest::lastMouseTimestamp += 2 * QTest::mouseDoubleClickInterval;
}

}  // namespace

void ClickAt(QWidget& widget, QPoint ptLocal)
{
    StartSeparateGesture();
    QTest::mouseClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, InWindow(widget, ptLocal));
}

void DoubleClickAt(QWidget& widget, QPoint ptLocal)
{
    StartSeparateGesture();
    QTest::mouseDClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, InWindow(widget, ptLocal));
}

void PressAt(QWidget& widget, QPoint ptLocal)
{
    StartSeparateGesture();
    QTest::mousePress(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, InWindow(widget, ptLocal));
}

void MoveTo(QWidget& widget, QPoint ptLocal)
{
    QTest::mouseMove(WindowOf(widget), InWindow(widget, ptLocal));
}

void ReleaseAt(QWidget& widget, QPoint ptLocal)
{
    QTest::mouseRelease(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, InWindow(widget, ptLocal));
}

void PressKey(QWidget& window, QKeyCombination key)
{
    QTest::keyClick(WindowOf(window), key.key(), key.keyboardModifiers());
}

void TypeText(QWidget& window, const QString& strText)
{
    QWindow* pWindow = WindowOf(window);
    for (qsizetype i = 0; i < strText.size(); ++i) {
        const qsizetype nLength = strText[i].isHighSurrogate() && i + 1 < strText.size() ? 2 : 1;
        const QString strChar = strText.mid(i, nLength);
        i += nLength - 1;
        const char chAscii = strChar.size() == 1 && strChar[0].unicode() < 0x80 ? char(strChar[0].unicode()) : 0;
        const Qt::Key nKey = chAscii != 0 ? QTest::asciiToKey(chAscii) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, pWindow, nKey, strChar, Qt::NoModifier);
    }
}
