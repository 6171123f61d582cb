#pragma once
// Controls are addressed by their number in the dialog template, as on the platform. Here that
// number is the control's object name ("5027"), which is also how tests and the action player find
// a control.

#include <QWidget>

// The buttons' numbers of the platform, which message boxes and sheets answer with.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDHELP = 9;

void SetControlId(QWidget* pControl, int nID);

// The control's number, or -1 when its object name is not one.
int GetControlId(const QWidget* pControl);

// The control with that number among the widgets of pWindow's own window: controls of a dialog that
// pWindow happens to own are not found; of several with the number, a visible one. Null when
// there is none.
QWidget* FindControl(const QWidget* pWindow, int nID);

template <class T> T* FindControl(const QWidget* pWindow, int nID)
{
    return qobject_cast<T*>(FindControl(pWindow, nID));
}
