#pragma once
// A push button that shows a colour swatch with a drop-down arrow; a click drops down a CColorPopup
// of named colours. The popup's hover, choice and cancel go on to whoever listens, as signals that
// carry the colour and the button's control id (its object name as a number).
//
// Placing one: construct it with its parent, give it its template number as object name and a
// width (the height follows the arrow), and exchange the colour:
//
//     auto* pPicker = new CColorPicker(this);
//     pPicker->setObjectName("153");
//     pPicker->Exchange(false, m_crBackground);   // load: show m_crBackground
//     pPicker->Exchange(true, m_crBackground);    // save: read the chosen colour back
//
// Listening to its signals is optional.

#include "controls/ColorPickerLayout.h"
#include "controls/ColorPopup.h"
#include "controls/ThemeHelper.h"

#include <QPointer>
#include <QPushButton>
#include <QString>

class CColorPicker : public QPushButton {
    Q_OBJECT

public:
    explicit CColorPicker(QWidget* pParent = nullptr);
    // Draws with the visual-style library that pThemeLoader finds instead of the platform's.
    CColorPicker(QWidget* pParent, std::unique_ptr<CVisualStyleLoader> pThemeLoader);
    ~CColorPicker() override;

    COLORREF Color() const { return m_crColor; }
    // Shows crColor at once; CLR_DEFAULT shows the button face.
    void SetColor(COLORREF crColor);
    // Data exchange: saving reads the colour into crColor, loading shows crColor.
    void Exchange(bool bSaveAndValidate, COLORREF& crColor);

    bool IsPopupOpen() const { return m_bPopupOpen; }
    // The open popup, or null.
    CColorPopup* Popup() const { return m_pPopup; }
    QRect ArrowRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Values as the popup reports them; nControlId is this button's id.
    void ColorHover(COLORREF crColor, int nControlId);
    void ColorDropDown(COLORREF crColor, int nControlId);
    void ColorCloseUp(COLORREF crColor, int nControlId);
    void ColorOk(COLORREF crColor, int nControlId);
    void ColorCancel(COLORREF crColor, int nControlId);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void keyReleaseEvent(QKeyEvent* pEvent) override;

private:
    void ApplySize();
    int ControlId() const;
    void OpenPopup();
    void OnPopupHover(COLORREF crColor);
    void OnPopupOk(COLORREF crColor);
    void OnPopupCancel(COLORREF crColor);
    void DrawArrow(QPainter& painter, const QRect& rcArrow, bool bPressed);

    CThemeHelper m_Theme;
    CColorPickerLayout m_layout;
    bool m_bPopupOpen = false;
    bool m_bOpeningByKey = false;  // the click that opens the popup came from the keyboard
    COLORREF m_crColor;
    QString m_strMoreText;
    QPointer<CColorPopup> m_pPopup;
};
