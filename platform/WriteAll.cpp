/*
 * Loops over ::write until the whole buffer is out, advancing past what each call accepted; when
 * it returns false, part may already be written.
 */
#include "platform/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace Platform {

bool WriteAll(int fd, const void* pData, size_t nSize)
{
    const auto* pBytes = static_cast<const uint8_t*>(pData);
    size_t nWritten = 0;
    while (nWritten < nSize) {
        const ssize_t n = ::write(fd, pBytes + nWritten, nSize - nWritten);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        nWritten += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace Platform
