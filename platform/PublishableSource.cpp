#include "platform/PublishableSource.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace Platform {

namespace {

// Where the system shows its own state as files; the resolved path counts, not the one given.
bool IsBelowSystemFolder(const char* pszResolved)
{
    const std::string_view strPath(pszResolved);
    for (const std::string_view strFolder : {"/proc", "/sys", "/dev"})
        if (strPath == strFolder || (strPath.starts_with(strFolder) && strPath[strFolder.size()] == '/'))
            return true;
    return false;
}

// The same views mounted elsewhere are known by their file system.
bool IsSystemFileSystem(int fd)
{
    constexpr std::array<unsigned long, 9> kMagics = {
        0x9fa0,      // proc
        0x62656572,  // sysfs
        0x64626720,  // debugfs
        0x74726163,  // tracefs
        0x73636673,  // securityfs
        0x27e0eb,    // cgroup
        0x63677270,  // cgroup2
        0xde5e81e4,  // efivarfs
        0x1cd1,      // devpts
    };
    struct statfs info {};
    if (::fstatfs(fd, &info) != 0)
        return true;
    for (const unsigned long nMagic : kMagics)
        if (static_cast<unsigned long>(info.f_type) == nMagic)
            return true;
    return false;
}

int Refuse(int fd, int nError)
{
    if (fd >= 0)
        ::close(fd);
    errno = nError;
    return -1;
}

}  // namespace

int OpenPublishableSource(const std::filesystem::path& source, mode_t& nMode)
{
    char szResolved[PATH_MAX];
    if (!::realpath(source.c_str(), szResolved))
        return -1;
    if (IsBelowSystemFolder(szResolved))
        return Refuse(-1, EACCES);
    struct stat named {};
    if (::stat(szResolved, &named) != 0)
        return -1;
    // Checked before opening: opening a pipe would wait for a writer.
    if (!S_ISREG(named.st_mode))
        return Refuse(-1, EINVAL);
    const int fd = ::open(szResolved, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino)
        return Refuse(fd, EINVAL);
    if (IsSystemFileSystem(fd))
        return Refuse(fd, EACCES);
    nMode = opened.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
    return fd;
}

}  // namespace Platform
