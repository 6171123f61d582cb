/*
 * Narrows a buffer to the 2 MiB pages wholly inside it and gives the advice for those.
 */
#include "platform/LargeBuffer.h"

#include <cstdint>
#include <sys/mman.h>

void AdviseLargePages(void* pData, size_t nBytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    // The start rounds up and the end down: 5 MiB from address 1 MiB become 2 to 6 MiB.
    const auto nBegin = (reinterpret_cast<uintptr_t>(pData) + kLargePage - 1) & ~(kLargePage - 1);
    const auto nEnd = (reinterpret_cast<uintptr_t>(pData) + nBytes) & ~(kLargePage - 1);
    if (nEnd > nBegin)
        madvise(reinterpret_cast<void*>(nBegin), nEnd - nBegin, MADV_HUGEPAGE);
#else
    (void)pData;
    (void)nBytes;
#endif
}
