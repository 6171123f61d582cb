#include "SitePageFile.h"

#include "AtomicFile.h"
#include "FileIO.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Pages as large as the HTML import reads.
constexpr uint64_t kMaxPageBytes = uint64_t{1} << 30;

bool LiesInside(const fs::path& site, const fs::path& target)
{
    const fs::path relative = target.lexically_relative(site);
    return !relative.empty() && *relative.begin() != "..";
}

EPageRead JudgeLink(const fs::path& site, const fs::path& path, std::string& strWhy)
{
    std::error_code error;
    const fs::path target = fs::weakly_canonical(path, error);
    const fs::path root = fs::weakly_canonical(site, error);
    if (!error && LiesInside(root, target) && fs::is_regular_file(target, error)) {
        strWhy = "a symbolic link to " + target.lexically_relative(root).string() + ", which is not written through it";
        return EPageRead::LinkInside;
    }
    strWhy = "a symbolic link out of the site";
    return EPageRead::Refused;
}

// The page in one read of the size it has (a page that grows meanwhile is read to its end).
std::optional<std::string> ReadWhole(int fd, std::string& strBytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return "not a regular file";
    if (static_cast<uint64_t>(info.st_size) > kMaxPageBytes)
        return "larger than the " + std::to_string(kMaxPageBytes >> 20) + " MiB that a page may have";
    strBytes.resize(static_cast<size_t>(info.st_size) + 1);
    size_t nRead = 0;
    for (;;) {
        if (nRead == strBytes.size()) {
            if (strBytes.size() > kMaxPageBytes)
                return "larger than the " + std::to_string(kMaxPageBytes >> 20) + " MiB that a page may have";
            strBytes.resize(strBytes.size() * 2);
        }
        const ssize_t n = ::read(fd, strBytes.data() + nRead, strBytes.size() - nRead);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::string("cannot read it: ") + std::strerror(errno);
        }
        nRead += static_cast<size_t>(n);
    }
    strBytes.resize(nRead);
    return std::nullopt;
}

}  // namespace

EPageRead ReadSitePage(const fs::path& site, const fs::path& relative, CSitePageFile& page, std::string& strWhy)
{
    page.m_path = site / relative;
    struct stat info {};
    if (::lstat(page.m_path.c_str(), &info) != 0) {
        strWhy = std::string("cannot read it: ") + std::strerror(errno);
        return EPageRead::Refused;
    }
    if (S_ISLNK(info.st_mode))
        return JudgeLink(site, page.m_path, strWhy);
    if (!S_ISREG(info.st_mode)) {
        strWhy = "not a regular file";
        return EPageRead::Refused;
    }
    // A rename would replace a read-only page all the same; its owner meant it to stay.
    if ((info.st_mode & 0222) == 0 || ::access(page.m_path.c_str(), W_OK) != 0) {
        strWhy = "the page is read-only";
        return EPageRead::Refused;
    }
    const int fd = ::open(page.m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        strWhy = std::string("cannot read it: ") + std::strerror(errno);
        return EPageRead::Refused;
    }
    const std::optional<std::string> strFailed = ReadWhole(fd, page.m_strBytes);
    ::close(fd);
    if (strFailed) {
        strWhy = *strFailed;
        return EPageRead::Refused;
    }
    if (const std::optional<std::string> strProblem = ReadPageEncoding(page.m_strBytes, page.m_eEncoding)) {
        strWhy = *strProblem;
        return EPageRead::Refused;
    }
    return EPageRead::Read;
}

std::optional<std::string> WriteSitePage(const CSitePageFile& page, const std::string& strBytes)
{
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(strBytes.data()), strBytes.size());
    const int nError = Platform::WriteFileAtomically(page.m_path, Platform::EPlacement::Replace, bytes);
    if (nError != 0)
        return CannotWriteMessage(page.m_path.string(), nError);
    return std::nullopt;
}
