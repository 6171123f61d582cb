// The colour button and its popup driven the way a person drives them: clicks, pointer moves, keys,
// the colour dialog behind "More Colors..." and the application losing the focus.
#include "controls/ColorPicker.h"
#include "controls/ColorPopup.h"
#include "controls/NamedColors.h"
#include "platform/qtwidgets/NativeDialogs.h"
#include "tests/support/Pictures.h"

#include <QApplication>
#include <QColorDialog>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// These are COLORREF values with red in the low byte, so cyan reads 0xFFFF00 and red 0x0000FF.
constexpr COLORREF g_crMagenta = 0xFF00FF;
constexpr COLORREF g_crCyan = 0xFFFF00;
constexpr COLORREF g_crRed = 0x0000FF;
// Must stay a colour that the table lacks, since tests rely on it to start on "More Colors...".
constexpr COLORREF g_crOdd = 0x563412;

// Gives, for example, "hover 0000FF 153". The recorder and the expected logs both use it, so a
// whole sequence of signals can be compared as text.
std::string Entry(const char* pszMessage, COLORREF crColor, int nId)
{
    char szEntry[64];
    std::snprintf(szEntry, sizeof szEntry, "%s %06X %d", pszMessage, crColor, nId);
    return szEntry;
}

// Gives -1 for an unknown name, so a caller that indexes the table with the result needs a name
// that is in it.
int32_t IndexOfName(std::u16string_view strName)
{
    for (int32_t i = 0; i < g_nNamedColorCount; ++i)
        if (s_NamedColors[i].strName == strName)
            return i;
    return -1;
}

QPoint CenterOf(const CRect& rc)
{
    return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

// The top left of the orange frame that a highlighted cell gets.
QPoint FramePointOf(const CColorPopup& popup, int32_t nCell)
{
    const CRect rc = popup.Layout().CellRect(nCell);
    // The frame of "More Colors..." is drawn inside its rectangle: with an edge of 2 and a
    // rectangle starting at (2, 184), the point is (3, 189). A colour cell has its frame right at
    // its corner.
    if (nCell == g_nMoreColorsCell)
        return QPoint(rc.left + 1, rc.top + 2 * popup.Layout().Edge() + 1);
    return QPoint(rc.left, rc.top);
}

// A dialog with one colour button, id 153, whose messages are written down in order.
class CPickerHost {
public:
    // Sets the colour before the recorders are connected, so the log starts empty whatever
    // SetColor sends. The object name "153" is where the id in the expected entries comes from.
    explicit CPickerHost(COLORREF crColor, QPoint ptWindow = QPoint(40, 40))
    {
        m_window.setGeometry(QRect(ptWindow, QSize(160, 50)));
        m_pPicker = new CColorPicker(&m_window);
        m_pPicker->setObjectName(QStringLiteral("153"));
        m_pPicker->setGeometry(10, 10, 60, m_pPicker->height());
        m_pPicker->SetColor(crColor);
        Record(&CColorPicker::ColorHover, "hover");
        Record(&CColorPicker::ColorDropDown, "dropdown");
        Record(&CColorPicker::ColorCloseUp, "closeup");
        Record(&CColorPicker::ColorOk, "ok");
        Record(&CColorPicker::ColorCancel, "cancel");
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // Opens the popup by mouse, which leaves no cell highlighted. The popup deletes itself after
    // it closes, so the returned pointer must not be used once PopupGone() has run.
    CColorPopup* Open()
    {
        QTest::mouseClick(m_pPicker, Qt::LeftButton);
        EXPECT_TRUE(m_pPicker->IsPopupOpen());
        return m_pPicker->Popup();
    }

    // The popup has gone once its deferred deletion ran.
    bool PopupGone()
    {
        // Runs the pending deleteLater() calls at once, as no event loop is running between the
        // steps of a test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_pPicker->Popup() == nullptr;
    }

    CColorPicker& Picker() { return *m_pPicker; }
    QWidget& Window() { return m_window; }
    // Declared before m_window and so destroyed after it: the picker dies with the window, and a
    // signal sent on the way would still find the log alive.
    std::vector<std::string> m_log;

private:
    // The signals share one signature, so one template connects them all. The lambda keeps the
    // message pointer and not a copy, which is why string literals are passed.
    template <typename TSignal> void Record(TSignal signal, const char* pszMessage)
    {
        QObject::connect(m_pPicker, signal, &m_window, [this, pszMessage](COLORREF crColor, int nId) {
            m_log.push_back(Entry(pszMessage, crColor, nId));
        });
    }

    QWidget m_window;
    // Owned by m_window as its child.
    CColorPicker* m_pPicker;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(CColorPopup, OpensBelowThePickerWithTheStartCell)
{
    struct {
        COLORREF crStart;
        int32_t nStart;
    } const cases[] = {
        {g_crMagenta, IndexOfName(u"Magenta")},
        {g_crCyan, IndexOfName(u"Cyan")},
        {g_crOdd, g_nMoreColorsCell},
    };
    for (const auto& c : cases) {
        CPickerHost host(c.crStart);
        CColorPopup* pPopup = host.Open();
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(pPopup->StartCell(), c.nStart);
        // After a click the start cell is only framed; nothing is highlighted until the pointer or
        // a key moves.
        EXPECT_EQ(pPopup->HoverCell(), g_nNoCell);
        EXPECT_EQ(pPopup->pos(), host.Picker().mapToGlobal(QPoint(0, host.Picker().height())));
        EXPECT_EQ(host.m_log, (Log{Entry("dropdown", c.crStart, 153)}));
        // The start cell is framed in orange, the others are not.
        const QImage image = PictureOf(*pPopup);
        const QColor clrFrame(242, 149, 54);
        EXPECT_EQ(image.pixelColor(FramePointOf(*pPopup, c.nStart)), clrFrame);
        // Compares with cell 0, or with cell 1 should the start cell itself be 0.
        EXPECT_NE(image.pixelColor(FramePointOf(*pPopup, c.nStart == 0 ? 1 : 0)), clrFrame);
        QTest::keyClick(pPopup, Qt::Key_Escape);
    }
}

TEST(CColorPopup, OpenedFromTheKeyboardItStartsOnTheCurrentColour)
{
    const int32_t nMagenta = IndexOfName(u"Magenta");
    struct {
        COLORREF crStart;
        Qt::Key nOpen;
        Qt::KeyboardModifiers nModifiers;
        Qt::Key nArrow;
        // Left and right change the index by 1 and down by 14, one row, counted from the start
        // cell.
        int32_t nAfterArrow;
    } const cases[] = {
        {g_crMagenta, Qt::Key_Space, Qt::NoModifier, Qt::Key_Right, nMagenta + 1},
        {g_crMagenta, Qt::Key_F4, Qt::NoModifier, Qt::Key_Down, nMagenta + 14},
        {g_crMagenta, Qt::Key_Down, Qt::AltModifier, Qt::Key_Left, nMagenta - 1},
        {g_crOdd, Qt::Key_Space, Qt::NoModifier, Qt::Key_Right, 0},  // from "More Colors..."
    };
    for (const auto& c : cases) {
        CPickerHost host(c.crStart);
        host.Picker().setFocus();
        QTest::keyClick(&host.Picker(), c.nOpen, c.nModifiers);
        CColorPopup* pPopup = host.Picker().Popup();
        ASSERT_NE(pPopup, nullptr) << c.nOpen;
        // Opening by key highlights the start cell at once, unlike opening by mouse, so the first
        // arrow key moves on from the current colour.
        EXPECT_EQ(pPopup->HoverCell(), pPopup->StartCell()) << c.nOpen;
        QTest::keyClick(pPopup, c.nArrow);
        EXPECT_EQ(pPopup->HoverCell(), c.nAfterArrow) << c.nOpen;
        QTest::keyClick(pPopup, Qt::Key_Escape);
    }
    // With the keyboard, Return right away keeps the colour.
    CPickerHost host(g_crMagenta);
    QTest::keyClick(&host.Picker(), Qt::Key_Space);
    QTest::keyClick(host.Picker().Popup(), Qt::Key_Return);
    EXPECT_EQ(host.Picker().Color(), g_crMagenta);
}

TEST(CColorPopup, EscapeReturnsTheStartColourWithCloseUpThenCancel)
{
    CPickerHost host(g_crRed);
    CColorPopup* pPopup = host.Open();
    // No cell is highlighted after the click, so the first arrow key goes to "More Colors...",
    // whose hover reports the start colour. That is why red appears twice before Black's 0x000000.
    QTest::keyClick(pPopup, Qt::Key_Down);
    QTest::keyClick(pPopup, Qt::Key_Right);  // hovers Black
    QTest::keyClick(pPopup, Qt::Key_Escape);
    EXPECT_EQ(host.m_log,
              (Log{Entry("dropdown", g_crRed, 153), Entry("hover", g_crRed, 153), Entry("hover", 0x000000, 153),
                   Entry("closeup", g_crRed, 153), Entry("cancel", g_crRed, 153)}));
    EXPECT_EQ(host.Picker().Color(), g_crRed);
    // The popup counts as closed at once, though the object itself lives until its deferred
    // deletion.
    EXPECT_FALSE(host.Picker().IsPopupOpen());
    EXPECT_TRUE(host.PopupGone());
}

TEST(CColorPopup, ChoosingByKeysSendsOkAndTheNewColourOnce)
{
    CPickerHost host(g_crRed);
    CColorPopup* pPopup = host.Open();
    // From no cell, Left reaches "More Colors...", the next Left the last cell, 139, and Up goes
    // one row back to 139 - 14 = 125.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Up})  // "More Colors...", Sea Shell, Antique White
        QTest::keyClick(pPopup, key);
    const COLORREF crAntiqueWhite = s_NamedColors[IndexOfName(u"Antique White")].crColor;
    EXPECT_EQ(pPopup->HoverCell(), IndexOfName(u"Antique White"));
    QTest::keyClick(pPopup, Qt::Key_Return);
    // The hover after "ok" is sent because the picker's colour has really changed from red; the
    // next test shows that it stays away when the colour is the same.
    EXPECT_EQ(host.m_log,
              (Log{Entry("dropdown", g_crRed, 153), Entry("hover", g_crRed, 153), Entry("hover", 0xEEF5FF, 153),
                   Entry("hover", crAntiqueWhite, 153), Entry("closeup", crAntiqueWhite, 153),
                   Entry("ok", crAntiqueWhite, 153), Entry("hover", crAntiqueWhite, 153)}));
    EXPECT_EQ(host.Picker().Color(), crAntiqueWhite);
    EXPECT_TRUE(host.PopupGone());
}

TEST(CColorPopup, ChoosingTheSameColourSendsNoHoverAfterOk)
{
    // Space and the keypad's Enter choose a cell just as Return does.
    for (const Qt::Key keyEnd : {Qt::Key_Space, Qt::Key_Enter}) {
        CPickerHost host(0x000000);
        CColorPopup* pPopup = host.Open();
        QTest::keyClick(pPopup, Qt::Key_Right);  // "More Colors..."
        QTest::keyClick(pPopup, Qt::Key_Right);  // Black, the start colour
        QTest::keyClick(pPopup, keyEnd);
        // The two hovers come from "More Colors..." and Black, both reporting 0, the start colour.
        // No third one follows "ok".
        EXPECT_EQ(host.m_log, (Log{Entry("dropdown", 0, 153), Entry("hover", 0, 153), Entry("hover", 0, 153),
                                   Entry("closeup", 0, 153), Entry("ok", 0, 153)}));
    }
}

TEST(CColorPopup, OkWithoutHoverReturnsTheStartColour)
{
    CPickerHost host(g_crOdd);
    // Nothing was highlighted after the click, so Return accepts the start colour, here one that
    // has no cell of its own.
    QTest::keyClick(host.Open(), Qt::Key_Return);
    EXPECT_EQ(host.m_log,
              (Log{Entry("dropdown", g_crOdd, 153), Entry("closeup", g_crOdd, 153), Entry("ok", g_crOdd, 153)}));
}

TEST(CColorPopup, PointerChoosesInsideAndCancelsOutside)
{
    {
        CPickerHost host(g_crRed);
        CColorPopup* pPopup = host.Open();
        const int32_t nGold = IndexOfName(u"Gold");
        const QPoint ptGold = CenterOf(pPopup->Layout().CellRect(nGold));
        QTest::mouseMove(pPopup, ptGold);
        EXPECT_EQ(pPopup->HoverCell(), nGold);
        // No press comes before it: the release alone chooses the cell under the pointer.
        QTest::mouseRelease(pPopup, Qt::LeftButton, {}, ptGold);
        EXPECT_EQ(host.Picker().Color(), s_NamedColors[nGold].crColor);
        EXPECT_EQ(host.m_log.back(), Entry("hover", s_NamedColors[nGold].crColor, 153));
    }
    {
        CPickerHost host(g_crRed);
        CColorPopup* pPopup = host.Open();
        QTest::mouseMove(pPopup, CenterOf(pPopup->Layout().CellRect(3)));
        // The point lies outside the popup, so the release cancels, and the cell hovered just
        // before does not count.
        QTest::mouseRelease(pPopup, Qt::LeftButton, {}, QPoint(-20, -20));
        EXPECT_EQ(host.Picker().Color(), g_crRed);
        EXPECT_EQ(host.m_log.back(), Entry("cancel", g_crRed, 153));
    }
}

TEST(CColorPopup, MoreColorsAsksTheColourDialog)
{
    struct {
        // An empty answer stands for a dialog that the user cancelled.
        std::optional<COLORREF> crAnswer;
        Log expectedTail;
    } const cases[] = {
        {0x336699, {Entry("closeup", 0x336699, 153), Entry("ok", 0x336699, 153), Entry("hover", 0x336699, 153)}},
        {std::nullopt, {Entry("closeup", g_crRed, 153), Entry("cancel", g_crRed, 153)}},
    };
    for (const auto& c : cases) {
        CPickerHost host(g_crRed);
        CColorPopup* pPopup = host.Open();
        QTest::keyClick(pPopup, Qt::Key_Up);  // "More Colors..."
        // Drops the dropdown and hover entries, so the log holds only what follows the dialog.
        host.m_log.clear();
        // The answer must be queued before Return, because the dialog is asked while that key is
        // still being handled.
        QueueSystemColor(c.crAnswer);
        QTest::keyClick(pPopup, Qt::Key_Return);
        // The dialog was asked exactly once, and with the start colour as its initial colour.
        EXPECT_EQ(TakeSystemColorRequests(), std::vector<uint32_t>{g_crRed});
        EXPECT_EQ(host.m_log, c.expectedTail);
        EXPECT_EQ(host.Picker().Color(), c.crAnswer.value_or(g_crRed));
        EXPECT_TRUE(host.PopupGone());
    }
}

TEST(CColorPopup, DeactivatingTheApplicationCancels)
{
    CPickerHost host(g_crRed);
    host.Open();
    QEvent deactivate(QEvent::ApplicationDeactivate);
    // sendEvent delivers the event before it returns, so the log can be checked at once and the
    // test does not depend on the window system taking the focus away.
    QCoreApplication::sendEvent(qApp, &deactivate);
    EXPECT_EQ(host.m_log,
              (Log{Entry("dropdown", g_crRed, 153), Entry("closeup", g_crRed, 153), Entry("cancel", g_crRed, 153)}));
    EXPECT_TRUE(host.PopupGone());
}

TEST(CColorPopup, DeactivatedWhileTheColourDialogIsUpCancelsAtOnceAndEndsAgainAfterIt)
{
    CPickerHost host(g_crRed);
    CColorPopup* pPopup = host.Open();
    Log logWhileUp;
    bool bPopupStayed = false;
    bool bDialogSeen = false;
    // The real colour dialog: while it is up the application loses the focus, then the user picks.
    QTimer::singleShot(0, [&] {
        auto* pDialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        // Without a dialog bDialogSeen stays false, and the ASSERT below reports it.
        if (!pDialog)
            return;
        bDialogSeen = true;
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &deactivate);
        // Forces pending deletions while the dialog is still up. The popup must survive this,
        // since its key handling is waiting for the dialog to return.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        logWhileUp = host.m_log;
        bPopupStayed = host.Picker().Popup() != nullptr;
        // Red 0x33, green 0x22 and blue 0x11 come back as the COLORREF 0x112233.
        pDialog->setCurrentColor(QColor(0x33, 0x22, 0x11));
        pDialog->accept();
    });
    QTest::keyClick(pPopup, Qt::Key_Down);
    host.m_log.clear();
    QTest::keyClick(pPopup, Qt::Key_Space);
    ASSERT_TRUE(bDialogSeen);
    EXPECT_EQ(logWhileUp, (Log{Entry("closeup", g_crRed, 153), Entry("cancel", g_crRed, 153)}));
    EXPECT_TRUE(bPopupStayed);
    // The picker ends twice: first closeup and cancel with the start colour when the focus goes,
    // then closeup, ok and hover with the picked colour once the dialog returns.
    EXPECT_EQ(host.m_log,
              (Log{Entry("closeup", g_crRed, 153), Entry("cancel", g_crRed, 153), Entry("closeup", 0x112233, 153),
                   Entry("ok", 0x112233, 153), Entry("hover", 0x112233, 153)}));
    EXPECT_TRUE(host.PopupGone());
}

TEST(CColorPopup, OpensAboveAPickerNearTheBottomOfTheScreen)
{
    const QRect rcScreen = QGuiApplication::primaryScreen()->geometry();
    // Puts the picker so near the corner that the popup fits neither below it nor to its right,
    // which tests both corrections at once.
    CPickerHost host(g_crRed, QPoint(rcScreen.right() - 100, rcScreen.bottom() - 60));
    CColorPopup* pPopup = host.Open();
    const QPoint ptPickerTop = host.Picker().mapToGlobal(QPoint(0, 0));
    // QRect::bottom() is the last row inside, so one more is the first row of the picker: the two
    // touch without overlapping.
    EXPECT_EQ(pPopup->geometry().bottom() + 1, ptPickerTop.y());
    EXPECT_EQ(pPopup->geometry().right(), rcScreen.right());
    QTest::keyClick(pPopup, Qt::Key_Escape);
}

TEST(CColorPopup, TooltipsNameTheColourCells)
{
    CPickerHost host(g_crRed);
    CColorPopup* pPopup = host.Open();
    const QPoint ptMore = CenterOf(pPopup->Layout().MoreColorsRect());
    QHelpEvent helpMore(QEvent::ToolTip, ptMore, pPopup->mapToGlobal(ptMore));
    QCoreApplication::sendEvent(pPopup, &helpMore);
    // Checked before the colour cell's tooltip is asked for, since that one would still be showing
    // afterwards.
    EXPECT_FALSE(QToolTip::isVisible());

    const int32_t nCoral = IndexOfName(u"Light Coral");
    const QPoint ptCoral = CenterOf(pPopup->Layout().CellRect(nCoral));
    QHelpEvent help(QEvent::ToolTip, ptCoral, pPopup->mapToGlobal(ptCoral));
    QCoreApplication::sendEvent(pPopup, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Light Coral"));
    QTest::keyClick(pPopup, Qt::Key_Escape);
}

TEST(CColorPopup, HoverRepaintsOnlyTheTwoCellsThatChange)
{
    CPickerHost host(g_crRed);
    CColorPopup* pPopup = host.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pPopup));
    // Cell 40 is highlighted and painted before the spy is installed, so the spy records only the
    // move from 40 to 41.
    QTest::mouseMove(pPopup, CenterOf(pPopup->Layout().CellRect(40)));
    QCoreApplication::processEvents();

    struct CPaintSpy : QObject {
        QRegion m_rgnPainted;
        bool eventFilter(QObject*, QEvent* pEvent) override
        {
            if (pEvent->type() == QEvent::Paint)
                m_rgnPainted += static_cast<QPaintEvent*>(pEvent)->region();
            // False passes the event on, so the popup still paints itself.
            return false;
        }
    } spy;
    pPopup->installEventFilter(&spy);
    QTest::mouseMove(pPopup, CenterOf(pPopup->Layout().CellRect(41)));
    QCoreApplication::processEvents();
    pPopup->removeEventFilter(&spy);

    const auto QRectOfCell = [&](int32_t nCell) {
        const CRect rc = pPopup->Layout().CellRect(nCell);
        // CRect has exclusive right and bottom sides, so the differences are the width and height
        // that QRect expects.
        return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    };
    // Equality works both ways: the old and the new cell must both be repainted, and nothing
    // beyond them.
    EXPECT_EQ(spy.m_rgnPainted, QRegion(QRectOfCell(40)) + QRegion(QRectOfCell(41)));
    QTest::keyClick(pPopup, Qt::Key_Escape);
}

TEST(CColorPopup, Picture)
{
    CPickerHost host(g_crMagenta);
    CColorPopup* pPopup = host.Open();
    // Hovers a cell other than the start cell, so the picture shows both kinds of highlighting.
    QTest::mouseMove(pPopup, CenterOf(pPopup->Layout().CellRect(IndexOfName(u"Gold"))));
    EXPECT_TRUE(SavePicture(Stacked(PictureOf(host.Window()), PictureOf(*pPopup)), QStringLiteral("CColorPopup")));
    QTest::keyClick(pPopup, Qt::Key_Escape);
}

TEST(CColorPopup, TakesTheMouseBackFromAnotherWindow)
{
    CPickerHost host(g_crRed);
    CColorPopup* pPopup = host.Open();
    QWidget other;
    other.show();
    other.grabMouse();
    // Any update request will do: on receiving it the popup takes the mouse grab back. It needs
    // the grab to see a release outside its own area.
    QEvent event(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(pPopup, &event);
    EXPECT_EQ(QWidget::mouseGrabber(), pPopup);
    QTest::keyClick(pPopup, Qt::Key_Escape);
    // Closing gives the grab up altogether; it does not go back to the other window.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(CColorPicker, SpaceOpensThePopupAndTheArrowStaysPressedWhileItIsOpen)
{
    CPickerHost host(g_crRed);
    // Takes the two reference pictures through setDown, without a popup, for comparison with the
    // real states below.
    host.Picker().setDown(true);
    const QImage arrowPressed = PictureOf(host.Picker()).copy(host.Picker().ArrowRect());
    host.Picker().setDown(false);
    const QImage arrowUp = PictureOf(host.Picker()).copy(host.Picker().ArrowRect());
    // If both pictures were equal, the comparisons below would prove nothing, so the test stops
    // here.
    ASSERT_NE(arrowPressed, arrowUp);

    host.Picker().setFocus();
    QTest::keyClick(&host.Picker(), Qt::Key_Space);
    ASSERT_TRUE(host.Picker().IsPopupOpen());
    // The key has been released by now, so only the open popup keeps the arrow pressed.
    EXPECT_EQ(PictureOf(host.Picker()).copy(host.Picker().ArrowRect()), arrowPressed);
    QTest::keyClick(host.Picker().Popup(), Qt::Key_Escape);
    EXPECT_EQ(PictureOf(host.Picker()).copy(host.Picker().ArrowRect()), arrowUp);
}
