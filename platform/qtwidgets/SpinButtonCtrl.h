#pragma once
// The platform's up-down control as the editor's templates use it: it takes the edit created just
// before it as its buddy, sits at the buddy's right edge (the buddy gives up that room), shows its
// position in the buddy as a plain integer, and steps it with its arrows or the buddy's Up and Down
// keys, within its range. A typed value outside the range stays as typed until the next step, which
// brings it back inside. The edit's text, not the arrows, is what data exchange reads.
//
//     auto* pEdit = dlg.Add<QLineEdit>(5062, 70, 53, 40, 14);
//     auto* pSpin = dlg.Add<CSpinButtonCtrl>(5065, 0, 0, 0, 0);   // placed by its buddy
//     pSpin->SetRange(0, 99);

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>

class CSpinButtonCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CSpinButtonCtrl(QWidget* pParent);

    void SetRange(int32_t nLower, int32_t nUpper);
    QLineEdit* GetBuddy() const { return m_pBuddy; }
    // Steps the buddy's value by nDelta within the range, as an arrow does.
    void Step(int nDelta);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    void AlignWithBuddy();
    int ArrowAt(const QPoint& ptAt) const;  // +1 the upper arrow, -1 the lower one
    int32_t BuddyValue() const;

    QPointer<QLineEdit> m_pBuddy;
    int32_t m_nLower = 0;
    int32_t m_nUpper = 100;
    int32_t m_nPos = 0;  // the last position shown, for a buddy whose text does not parse
    int m_nPressed = 0;  // the arrow held down
    QTimer m_Repeat;
    bool m_bAligned = false;
};
