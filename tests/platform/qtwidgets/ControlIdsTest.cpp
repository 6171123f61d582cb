/*
 * Checks how Qt widgets stand in for numbered dialog controls. A control's number travels as its
 * object name, so setting, reading and searching all meet in that one string, and a search is
 * bounded by the window it starts from. Further tests cover dialog units, caption text and the tie
 * to a host's native window.
 */
#include "platform/qtwidgets/ControlIds.h"
#include "platform/qtwidgets/DialogTemplate.h"
#include "platform/qtwidgets/ModuleApplication.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QWindow>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlIds, TheNumberIsTheObjectName)
{
    QWidget window;
    QLineEdit edit(&window);
    SetControlId(&edit, 5027);
    EXPECT_EQ(edit.objectName(), "5027");
    EXPECT_EQ(GetControlId(&edit), 5027);
    // A name that is not a number reads back as -1.
    edit.setObjectName("caption");
    EXPECT_EQ(GetControlId(&edit), -1);
}

TEST(ControlIds, LookupStaysInsideItsOwnWindow)
{
    QDialog sheet;
    QWidget page(&sheet);
    auto* pNested = new QLineEdit(&page);
    SetControlId(pNested, 345);
    QDialog child(&sheet);  // a dialog the sheet owns, with a control of the same number
    auto* pOther = new QLineEdit(&child);
    SetControlId(pOther, 1);

    EXPECT_EQ(FindControl(&sheet, 345), pNested);
    EXPECT_EQ(FindControl(&page, 345), pNested);
    // Number 1 exists only inside child, itself a window under sheet. A plain recursive findChild
    // would descend into it and return pOther.
    EXPECT_EQ(FindControl(&sheet, 1), nullptr);
    EXPECT_EQ(FindControl<QLineEdit>(&child, 1), pOther);
}

TEST(DialogTemplate, DialogUnitsFollowTheFont)
{
    QWidget window;
    CDialogTemplate dlg(window);
    const QFontMetrics metrics(window.font());
    const QRect rc = dlg.MapDialogRect(0, 0, 4, 8);
    // Eight vertical units are one character cell, so the height must equal one font line.
    EXPECT_EQ(rc.height(), metrics.height());
    EXPECT_GT(rc.width(), 0);
    // Edges are mapped, not sizes, so neighbours in units stay neighbours in pixels.
    EXPECT_EQ(dlg.MapDialogRect(3, 3, 7, 7).right() + 1, dlg.MapDialogRect(10, 3, 5, 7).left());
}

TEST(WidgetStrings, MnemonicsAreStrippedAndDoubledAmpersandsKept)
{
    EXPECT_EQ(StripMnemonic("&Add..."), "Add...");
    EXPECT_EQ(StripMnemonic("Move &Up"), "Move Up");
    EXPECT_EQ(StripMnemonic("Fish && Chips"), "Fish & Chips");
    EXPECT_EQ(StripMnemonic("<<"), "<<");
    EXPECT_EQ(ToWide(ToQString(u"Zürich \U0001F600")), u"Zürich \U0001F600");
}

}  // namespace

namespace {

TEST(NativeParent, TheHostsWindowBecomesTheTransientParent)
{
    QWidget host;
    host.show();
    QDialog sheet;
    SetNativeParent(sheet, 0);
    EXPECT_EQ(sheet.windowHandle(), nullptr);  // no host window: nothing made
    // fromWinId gives the caller a QWindow to delete, hence the scoped pointer around this probe.
    if (QScopedPointer<QWindow>(QWindow::fromWinId(host.winId())).isNull())
        GTEST_SKIP() << "this platform has no foreign windows; ctest runs this test on X";
    SetNativeParent(sheet, static_cast<uintptr_t>(host.winId()));
    ASSERT_NE(sheet.windowHandle(), nullptr);
    ASSERT_NE(sheet.windowHandle()->transientParent(), nullptr);
    // Compared by native id, since the transient parent can be another QWindow object wrapping the
    // same window.
    EXPECT_EQ(sheet.windowHandle()->transientParent()->winId(), host.winId());
}

}  // namespace
