/*
 * Scales a number by a fraction in 64 bits, with -1 for a zero divisor or a result outside 32
 * bits.
 */
#include "boundary/DrawingContext.h"

#include <limits>

int32_t MulDiv(int32_t nNumber, int32_t nNumerator, int32_t nDenominator)
{
    if (nDenominator == 0)
        return -1;
    int64_t nProduct = int64_t{nNumber} * nNumerator;
    int64_t nDivisor = nDenominator;
    if (nDivisor < 0) {
        nProduct = -nProduct;
        nDivisor = -nDivisor;
    }
    // Halves round away from zero: -7 * 1 / 2 becomes (-7 - 1) / 2 = -4.
    const int64_t nHalf = nDivisor / 2;
    const int64_t nResult = (nProduct >= 0 ? nProduct + nHalf : nProduct - nHalf) / nDivisor;
    if (nResult > std::numeric_limits<int32_t>::max() || nResult < std::numeric_limits<int32_t>::min())
        return -1;
    return static_cast<int32_t>(nResult);
}
