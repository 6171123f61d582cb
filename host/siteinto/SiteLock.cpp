/*
 * Holds an flock on the site folder's own descriptor from construction to destruction; closing the
 * descriptor releases it. The lock is advisory, so it holds back only programs that also take it.
 */
#include "host/siteinto/SiteLock.h"

#include "host/HostError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CSiteLock::CSiteLock(const std::filesystem::path& site)
{
    m_fd = ::open(site.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        throw CHostError(site.string() + ": cannot open the site folder: " + std::strerror(errno));
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            // The error is saved first because close may change errno, and the descriptor is
            // closed here because no destructor runs when a constructor throws.
            const int nError = errno;
            ::close(m_fd);
            throw CHostError(site.string() + ": cannot lock the site folder: " + std::strerror(nError));
        }
    }
}

CSiteLock::~CSiteLock()
{
    ::close(m_fd);
}
