/*
 * Reads a page into memory together with its mode and encoding, and later replaces it on disk. The
 * open refuses a symbolic link as the last step of the path, and such a link is then judged by
 * where it leads. UnwritableProblem and WriteSitePage use the path and mode that a successful
 * ReadSitePage stored, so the read has to come first.
 */
#include "host/siteinto/SitePageFile.h"

#include "host/FileIO.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Pages as large as the HTML import reads.
constexpr uint64_t kMaxPageBytes = uint64_t{1} << 30;

// Compares whole steps, not characters: from "/site", "/site/docs/a.html" is "docs/a.html" and
// lies inside, while "/site-old/a.html" becomes "../site-old/a.html" and does not.
bool LiesInside(const fs::path& site, const fs::path& target)
{
    const fs::path relative = target.lexically_relative(site);
    return !relative.empty() && *relative.begin() != "..";
}

EPageRead JudgeLink(const fs::path& site, const fs::path& path, std::string& strWhy)
{
    std::error_code error;
    const fs::path target = fs::weakly_canonical(path, error);
    // The site is resolved as well as the target; otherwise a link in the site's own path would
    // make a file inside it look like one outside.
    const fs::path root = fs::weakly_canonical(site, error);
    if (!error && LiesInside(root, target) && fs::is_regular_file(target, error)) {
        strWhy = "a symbolic link to " + target.lexically_relative(root).string() + ", which is not written through it";
        return EPageRead::LinkInside;
    }
    strWhy = "a symbolic link out of the site";
    return EPageRead::Refused;
}

// The page in one read of the size it has; a page that grew meanwhile is read to its end (a short
// read of a regular file is its end).
std::optional<std::string> ReadWhole(int fd, CSitePageFile& page)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return "not a regular file";
    page.m_nMode = info.st_mode;
    std::string& strBytes = page.m_strBytes;
    // One byte more than the file's size, so that a read which leaves room shows the end: a page
    // of 1000 bytes gets 1001, and the first full read stops the loop. The size is capped first,
    // so a huge file does not cause a huge allocation.
    strBytes.resize(static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(info.st_size), kMaxPageBytes)) + 1);
    size_t nRead = 0;
    for (;;) {
        const ssize_t n = ::read(fd, strBytes.data() + nRead, strBytes.size() - nRead);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::string("cannot read it: ") + std::strerror(errno);
        nRead += static_cast<size_t>(n);
        // Room left over means the end of the file, also when read gives 0. A full buffer means
        // the page has grown, and the loop goes on with a larger one.
        if (nRead < strBytes.size())
            break;
        if (strBytes.size() > kMaxPageBytes)
            return "larger than the " + std::to_string(kMaxPageBytes >> 20) + " MiB that a page may have";
        strBytes.resize(strBytes.size() * 2);
    }
    // Cuts off the spare bytes, which would otherwise count as part of the page.
    strBytes.resize(nRead);
    return std::nullopt;
}

}  // namespace

EPageRead ReadSitePage(const fs::path& site, const fs::path& relative, CSitePageFile& page, std::string& strWhy)
{
    page.m_path = site / relative;
    // O_NONBLOCK keeps the open from waiting on a named pipe, which ReadWhole then turns down as
    // not regular. O_NOFOLLOW covers only the last step; links among the parent folders are still
    // followed.
    const int fd = ::open(page.m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        struct stat info {};
        // ELOOP also arises from too many links in the parent folders, so lstat confirms that the
        // page itself is a link.
        if (errno == ELOOP && ::lstat(page.m_path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            return JudgeLink(site, page.m_path, strWhy);
        strWhy = std::string("cannot read it: ") + std::strerror(errno);
        return EPageRead::Refused;
    }
    const std::optional<std::string> strFailed = ReadWhole(fd, page);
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

// Both tests are needed: access grants root a file without any write bit, while the mode bits do
// not tell whether this user may write. A page that was not read has mode 0 and counts as
// read-only.
std::optional<std::string> UnwritableProblem(const CSitePageFile& page)
{
    // A rename would replace a read-only page all the same; its owner meant it to stay.
    if ((page.m_nMode & 0222) == 0 || ::access(page.m_path.c_str(), W_OK) != 0)
        return std::string("the page is read-only");
    return std::nullopt;
}

// The bytes go to disk as given, so strBytes must already be in the page's encoding.
std::optional<std::string> WriteSitePage(const CSitePageFile& page, const std::string& strBytes)
{
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(strBytes.data()), strBytes.size());
    const int nError = Platform::WriteFileAtomically(page.m_path, Platform::EPlacement::Replace, bytes);
    if (nError != 0)
        return CannotWriteMessage(page.m_path.string(), nError);
    return std::nullopt;
}
