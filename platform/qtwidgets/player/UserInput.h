#pragma once
// Mouse and key input as a person gives it: the events enter through the window system's queue of
// the control's top-level window, so Qt routes them (mouse grabs, focus, double-click detection,
// shortcuts) exactly as it routes a person's input.

#include <QKeyCombination>
#include <QPoint>
#include <QString>

class QWidget;

// Positions are in the widget's own coordinates.
void ClickAt(QWidget& widget, QPoint ptLocal);
void DoubleClickAt(QWidget& widget, QPoint ptLocal);
void PressAt(QWidget& widget, QPoint ptLocal);
void MoveTo(QWidget& widget, QPoint ptLocal);
void ReleaseAt(QWidget& widget, QPoint ptLocal);

// A key press and release to the focused control of pWindow's top-level window, once the window is
// active.
void PressKey(QWidget& window, QKeyCombination key);
// Puts the text into the focused control as an input method commits it: as text, whatever
// characters it holds (a control character is no key here), in one piece, so that the time it takes
// grows with the text and not with its square.
void TypeText(QWidget& window, const QString& strText);
