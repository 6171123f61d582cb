#pragma once
// The palette that a colour button drops down: 140 named colours and a "More Colors..." cell that
// opens the system colour dialog. Driven by mouse and keys while it holds the mouse; it reports hover,
// choice and cancel to its picker (the second value is always 0) and then deletes itself.
//
// Only CColorPicker creates it; nothing else needs to place one.

#include "controls/ColorPopupCanvas.h"
#include "controls/ColorPopupLayout.h"

#include <QWidget>

#include <memory>

class CColorPopup : public QWidget {
    Q_OBJECT

public:
    // Opens at ptOrigin, the picker's lower left corner in screen coordinates, moved to stay on the
    // screen; shown at once and holding the mouse. Opened from the keyboard it starts on the cell of
    // the current colour, so that the first arrow key moves from there.
    CColorPopup(const QPoint& ptOrigin, COLORREF crStart, QWidget* pPicker, const QString& strMoreText,
                bool bFromKeyboard = false);
    ~CColorPopup() override;

    int32_t HoverCell() const { return m_nHover; }
    int32_t StartCell() const { return m_nStart; }
    const CColorPopupLayout& Layout() const { return *m_pLayout; }

signals:
    void ColorHover(COLORREF crColor, int nZero);
    void ColorOk(COLORREF crColor, int nZero);
    void ColorCancel(COLORREF crColor, int nZero);

protected:
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void PlaceOnScreen(const QPoint& ptOrigin, int32_t nPickerHeight);
    void Capture();
    void ReleaseCapture();
    void ChangeHover(int32_t nCell);
    void ShowCellTooltip(const QPoint& ptClient, const QPoint& ptGlobal);
    void EndWithOk();
    void Cancel();
    void Destroy();

    COLORREF m_crStart;
    COLORREF m_crPicked;
    int32_t m_nHover = g_nNoCell;
    int32_t m_nStart;
    bool m_bColorDialogUp = false;
    bool m_bDestroyed = false;
    std::unique_ptr<CColorPopupLayout> m_pLayout;
    std::unique_ptr<CColorPopupCanvas> m_pCanvas;
};
