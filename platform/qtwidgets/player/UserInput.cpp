#include "platform/qtwidgets/player/UserInput.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPointer>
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

// A window just shown is made active by the window system a moment later, and until then its
// focused control gets no keys: the first key after a dialog opened would be lost. The wait is for
// the application's active window: a dialog's QWindow counts as active already while its owner
// still has the keyboard, and what is typed then goes to the owner's focused control.
void AwaitActive(QWidget& window)
{
    const QPointer<QWidget> pTop = window.window();
    if (pTop->windowType() == Qt::Popup || QApplication::activeWindow() == pTop)
        return;
    pTop->activateWindow();
    (void)QTest::qWaitFor([&pTop] { return !pTop || QApplication::activeWindow() == pTop; }, 2000);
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
    AwaitActive(window);
    QTest::keyClick(WindowOf(window), key.key(), key.keyboardModifiers());
}

void TypeText(QWidget& window, const QString& strText)
{
    AwaitActive(window);
    QWidget* pFocus = QApplication::focusWidget();
    QInputMethodEvent commit;
    commit.setCommitString(strText);
    QCoreApplication::sendEvent(pFocus != nullptr ? pFocus : window.window(), &commit);
}
