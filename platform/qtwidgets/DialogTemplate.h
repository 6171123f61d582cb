#pragma once
// A dialog template places controls in dialog units: a quarter of the dialog font's average
// character width across and an eighth of its height down, so that a dialog keeps its arrangement
// with any font. Controls are created in template order, which is also their tab order.
//
//     CDialogTemplate dlg(*this);
//     dlg.SetClientSize(186, 95);
//     QLabel* pLabel = dlg.AddLabel(u"&Caption:", 7, 9, 40, 8);
//     auto* pEdit = dlg.Add<QLineEdit>(5001, 50, 7, 129, 14);
//     pLabel->setBuddy(pEdit);
//     dlg.AddButton(IDOK, u"OK", 75, 74, 50, 14, true);
//     dlg.AddButton(IDCANCEL, u"Cancel", 129, 74, 50, 14);

#include "platform/qtwidgets/ControlIds.h"

#include <QComboBox>
#include <QRect>
#include <QSize>

#include <string_view>
#include <utility>

class QGroupBox;
class QLabel;
class QPushButton;

class CDialogTemplate {
public:
    explicit CDialogTemplate(QWidget& window);

    QRect MapDialogRect(int x, int y, int cx, int cy) const;
    QSize MapDialogSize(int cx, int cy) const;

    // The window's client area, as the template gives it.
    void SetClientSize(int cx, int cy);

    // A control of class T with its template number, at its place. A combo box takes the height
    // of its closed field; the template's height is that of its drop-down list.
    template <class T, class... Args> T* Add(int nID, int x, int y, int cx, int cy, Args&&... args)
    {
        auto* pControl = new T(std::forward<Args>(args)..., &m_Window);
        SetControlId(pControl, nID);
        Place(pControl, x, y, cx, cy);
        return pControl;
    }

    // A static text; its mnemonic moves the focus to the buddy set on it.
    QLabel* AddLabel(std::u16string_view strCaption, int x, int y, int cx, int cy);
    QGroupBox* AddGroupBox(std::u16string_view strCaption, int x, int y, int cx, int cy);
    QPushButton* AddButton(int nID, std::u16string_view strCaption, int x, int y, int cx, int cy,
                           bool bDefault = false);

private:
    void Place(QWidget* pControl, int x, int y, int cx, int cy) const;

    QWidget& m_Window;
    int m_nBaseUnitX;
    int m_nBaseUnitY;
};
