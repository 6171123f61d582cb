/*
 * Checks MulDiv's rounding and failure value, the rules by which the GDI object table selects and
 * deletes handles, and rectangle arithmetic at the 32-bit limits. The table test is a single
 * sequence: what each call may do depends on the selection and deletions before it.
 */
#include "boundary/DrawingContext.h"
#include "platform/GdiObjectTable.h"

#include <gtest/gtest.h>

#include <limits>

TEST(MulDiv, RoundsToNearestAndRefusesWhatDoesNotFit)
{
    constexpr int32_t nMax = std::numeric_limits<int32_t>::max();
    struct CCase {
        int32_t nNumber, nNumerator, nDenominator, nResult;
    };
    // Halves round away from zero: 1 / 2 gives 1 and -7 / 2 gives -4. A zero divisor and a result
    // beyond 32 bits both give -1, which a caller cannot tell from a true -1. The row of three
    // nMax needs a 64-bit product to come out right.
    const CCase cases[] = {
        {10, 96, 72, 13},         {-13, 96, 96, -13}, {1, 1, 2, 1}, {-1, 1, 2, -1}, {7, -1, 2, -4},
        {1, 1, -2, -1},           {2, 1, 3, 1},       {1, 1, 3, 0}, {5, 1, 0, -1},  {nMax, 2, 1, -1},
        {nMax, nMax, nMax, nMax}, {-10, 96, 72, -13},
    };
    for (const CCase& test : cases)
        EXPECT_EQ(MulDiv(test.nNumber, test.nNumerator, test.nDenominator), test.nResult)
            << test.nNumber << " * " << test.nNumerator << " / " << test.nDenominator;
}

TEST(GdiObjectTable, KeepsStockAndSelectedObjects)
{
    CGdiObjectTable objects(CFontDescription{});
    const CGdiHandle hGuiFont = objects.Stock(EStockObject::defaultGuiFont);
    EXPECT_EQ(objects.Selected(EGdiObjectType::font), hGuiFont);
    EXPECT_EQ(objects.LiveCount(), 0u);

    const CGdiHandle hPen = objects.AddPen({EPenStyle::insideFrame, 1, 0x123456});
    const CGdiHandle hRegion = objects.AddRegion({1, 2, 3, 4});
    // Select returns the handle it displaced, which the caller needs to put back before the pen
    // can be deleted.
    EXPECT_EQ(objects.Select(hPen), objects.Stock(EStockObject::blackPen));
    EXPECT_FALSE(objects.Select(hRegion));  // regions are not selected, they clip
    EXPECT_FALSE(objects.Delete(hPen));     // still selected
    EXPECT_FALSE(objects.Delete(objects.Stock(EStockObject::nullBrush)));
    EXPECT_EQ(objects.Select(objects.Stock(EStockObject::blackPen)), hPen);
    EXPECT_TRUE(objects.Delete(hPen));
    EXPECT_FALSE(objects.Delete(hPen));
    EXPECT_FALSE(objects.Select(hPen));
    // The number is that of the live region, but the type is part of the handle's identity, so the
    // region survives until the next line.
    EXPECT_FALSE(objects.Delete(CGdiHandle{EGdiObjectType::font, hRegion.m_nId}));  // wrong kind
    EXPECT_TRUE(objects.Delete(hRegion));
    EXPECT_EQ(objects.LiveCount(), 0u);
}

TEST(RectOperations, SaturateInsteadOfWrapping)
{
    constexpr int32_t nMax = std::numeric_limits<int32_t>::max();
    CRect rc{0, 10, nMax - 1, 20};
    OffsetRect(rc, 5, -3);
    // The right edge would be nMax + 4 and stops at nMax, while the left edge moves by the full 5,
    // so the rectangle gets narrower.
    EXPECT_EQ(rc, (CRect{5, 7, nMax, 17}));
    EXPECT_EQ(IntersectRect({0, 0, 10, 10}, {5, 5, 20, 20}), (CRect{5, 5, 10, 10}));
    // The two only share the edge at x = 10. That has no width, so the result is the empty
    // rectangle and not one of zero width at that place.
    EXPECT_EQ(IntersectRect({0, 0, 10, 10}, {10, 0, 20, 10}), CRect{});
}
