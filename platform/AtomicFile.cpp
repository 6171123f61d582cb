/*
 * Replaces or creates a file by filling another one first, then moving it to the target's name in
 * one step. WriteWhole runs the usual path: open an unnamed file in the target's folder, FillFile,
 * NameUnnamed, then SyncFolder. If the open shows that unnamed files are not to be had,
 * WriteThroughNamedTemporary does the same work under a hidden name. That path records the name in
 * a process-wide buffer and flag, so that DiscardPendingTemporary can delete the file from a
 * signal handler. Errors travel as errno values, with 0 for success.
 */
#include "platform/AtomicFile.h"

#include "platform/WriteAll.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

namespace fs = std::filesystem;

// TemporaryName builds names with this suffix and IsTemporaryOf recognises them by it, so a change
// here leaves earlier leftovers unrecognised.
constexpr std::string_view kTemporarySuffix = ".vantra-tmp";
constexpr size_t kRandomLength = 6;
// Room for the dot, the random part and the suffix within the 255 bytes a name may have.
constexpr size_t kMaxNamePart = 200;

// The named temporary being written, for DiscardPendingTemporary; set and cleared with signals blocked.
char g_szPendingTemporary[PATH_MAX];
// Raised after the path is complete, so a handler that sees it set finds a whole name in the
// buffer.
std::atomic<bool> g_bTemporaryPending{false};

// Signals that would end the process stay blocked while a finished file takes its name, so that it
// ends after the rename, never between the link and the rename.
class CSignalsHeld {
public:
    CSignalsHeld()
    {
        sigset_t all;
        sigfillset(&all);
        // These report faults of the running code itself; blocking them while one is raised has
        // undefined results, so they stay deliverable.
        for (const int nSignal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
            sigdelset(&all, nSignal);
        pthread_sigmask(SIG_BLOCK, &all, &m_previous);
    }
    // A signal that arrived meanwhile is delivered once the old mask is back.
    ~CSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    CSignalsHeld(const CSignalsHeld&) = delete;
    CSignalsHeld& operator=(const CSignalsHeld&) = delete;

private:
    sigset_t m_previous;
};

// Cut to 200 bytes, the longest temporary name is 1 + 200 + 1 + 6 + 11 = 219 bytes.
std::string NamePart(const fs::path& target)
{
    std::string strName = target.filename().string();
    if (strName.size() > kMaxNamePart)
        strName.resize(kMaxNamePart);
    return strName;
}

// A bare name such as "a.txt" has no parent path and yields ".". The temporary must be in the
// target's own folder because rename cannot cross file systems.
fs::path FolderOf(const fs::path& target)
{
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

fs::path TemporaryName(const fs::path& target)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 s_random{std::random_device{}()};
    std::string strRandom;
    // The subtraction leaves out the terminating zero, so the index picks among 62 characters. A
    // name already taken is no harm: callers get EEXIST and draw another.
    for (size_t n = 0; n < kRandomLength; ++n)
        strRandom += kLetters[s_random() % (sizeof kLetters - 1)];
    return FolderOf(target) / ("." + NamePart(target) + "." + strRandom + std::string(kTemporarySuffix));
}

void SetPending(const fs::path& temporary)
{
    const CSignalsHeld held;
    std::snprintf(g_szPendingTemporary, sizeof g_szPendingTemporary, "%s", temporary.c_str());
    g_bTemporaryPending = true;
}

void ClearPending()
{
    const CSignalsHeld held;
    g_bTemporaryPending = false;
}

// Zero means success to the callers, so a failure that left errno at 0 must still give a nonzero
// value.
int ErrorOr(int nFallback)
{
    return errno != 0 ? errno : nFallback;
}

// The permission bits a replaced file keeps; nothing when the target does not exist yet.
bool ExistingMode(const fs::path& target, mode_t& nMode)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Keeps read, write and execute bits; set-user-ID, set-group-ID and sticky bits are dropped.
    nMode = info.st_mode & 0777;
    return true;
}

// Writes, flushes and sets the permission bits of a new file (pMode, else those of the file it
// replaces); 0 or the errno value.
int FillFile(int fd, const fs::path& target, EPlacement ePlacement, const CFileWriter& write, const mode_t* pMode)
{
    // Cleared so that a writer returning false without setting errno reports EIO, not a stale
    // value from an earlier call.
    errno = 0;
    if (!write(fd))
        return ErrorOr(EIO);
    // The content must reach the disk before the file gets its name, or a crash could leave the
    // name on incomplete data.
    if (::fsync(fd) != 0)
        return ErrorOr(EIO);
    mode_t nMode = 0;
    if (pMode) {
        if (::fchmod(fd, *pMode) != 0)
            return ErrorOr(EIO);
    } else if (ePlacement == EPlacement::Replace && ExistingMode(target, nMode) && ::fchmod(fd, nMode) != 0) {
        return ErrorOr(EIO);
    }
    return 0;
}

// Makes the new directory entry durable. It returns nothing: by now the file has its name, and a
// failure here does not change the result.
void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Gives the unnamed file behind fd a name; fails with EEXIST when the name is taken.
int LinkUnnamed(int fd, const fs::path& name)
{
    char szProc[64];
    std::snprintf(szProc, sizeof szProc, "/proc/self/fd/%d", fd);
    // The /proc entry is a symbolic link to the open file, so the follow flag is what makes linkat
    // name the file and not the link.
    if (::linkat(AT_FDCWD, szProc, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    // Without /proc a privileged process can still link the file by its descriptor.
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    return ErrorOr(EIO);
}

// A link cannot take over an existing name, so Replace links the file under a temporary name and
// renames that over the target. CreateNew links directly and lets EEXIST report an existing
// target.
int NameUnnamed(int fd, const fs::path& target, EPlacement ePlacement)
{
    const CSignalsHeld held;
    if (ePlacement == EPlacement::CreateNew)
        return LinkUnnamed(fd, target);
    for (int nAttempt = 0; nAttempt < 16; ++nAttempt) {
        const fs::path temporary = TemporaryName(target);
        const int nLinked = LinkUnnamed(fd, temporary);
        if (nLinked == EEXIST)
            continue;
        if (nLinked != 0)
            return nLinked;
        if (::rename(temporary.c_str(), target.c_str()) == 0)
            return 0;
        // Read before unlink, which may overwrite errno.
        const int nError = ErrorOr(EIO);
        ::unlink(temporary.c_str());
        return nError;
    }
    return EEXIST;
}

int NameTemporary(const fs::path& temporary, const fs::path& target, EPlacement ePlacement)
{
    const CSignalsHeld held;
    int nError = 0;
    // link refuses an existing target where rename would overwrite it. The temporary name is then
    // removed whether or not the link succeeded.
    if (ePlacement == EPlacement::CreateNew) {
        if (::link(temporary.c_str(), target.c_str()) != 0)
            nError = ErrorOr(EIO);
        ::unlink(temporary.c_str());
    } else if (::rename(temporary.c_str(), target.c_str()) != 0) {
        nError = ErrorOr(EIO);
        ::unlink(temporary.c_str());
    }
    // Cleared while signals are still held, so no handler on this thread acts on a name that has
    // already been dealt with.
    g_bTemporaryPending = false;
    return nError;
}

// EOPNOTSUPP comes from a file system without unnamed files, EISDIR from a kernel that does not
// know the flag.
bool IsUnnamedFileMissing(int nError)
{
    return nError == EOPNOTSUPP || nError == EISDIR || nError == EINVAL;
}

int WriteThroughNamedTemporary(const fs::path& target, EPlacement ePlacement, const CFileWriter& write,
                               const mode_t* pMode);

// The file written in full before it takes its name, with the permission bits that FillFile gives it.
int WriteWhole(const fs::path& target, EPlacement ePlacement, const CFileWriter& write, const mode_t* pMode)
{
    // The bits are set only when the file is complete: until then no one else may read it.
    const int fd = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, pMode ? 0600 : 0666);
    if (fd < 0) {
        const int nError = ErrorOr(EIO);
        return IsUnnamedFileMissing(nError) ? WriteThroughNamedTemporary(target, ePlacement, write, pMode) : nError;
    }
    int nError = FillFile(fd, target, ePlacement, write, pMode);
    if (nError == 0)
        nError = NameUnnamed(fd, target, ePlacement);
    ::close(fd);
    if (nError == 0)
        SyncFolder(FolderOf(target));
    return nError;
}

int WriteThroughNamedTemporary(const fs::path& target, EPlacement ePlacement, const CFileWriter& write,
                               const mode_t* pMode)
{
    for (int nAttempt = 0; nAttempt < 16; ++nAttempt) {
        const fs::path temporary = TemporaryName(target);
        // Registered before the open, so that a signal right after creation already finds the
        // name.
        SetPending(temporary);
        const int fd = ::open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, pMode ? 0600 : 0666);
        if (fd < 0) {
            const int nError = ErrorOr(EIO);
            ClearPending();
            if (nError == EEXIST)
                continue;
            return nError;
        }
        int nError = FillFile(fd, target, ePlacement, write, pMode);
        // A failed close can be the first sign of a write error, but an earlier error takes
        // precedence.
        if (::close(fd) != 0 && nError == 0)
            nError = ErrorOr(EIO);
        if (nError != 0) {
            ::unlink(temporary.c_str());
            ClearPending();
            return nError;
        }
        nError = NameTemporary(temporary, target, ePlacement);
        if (nError == 0)
            SyncFolder(FolderOf(target));
        return nError;
    }
    return EEXIST;
}

}  // namespace

int WriteFileAtomically(const fs::path& target, EPlacement ePlacement, const CFileWriter& write)
{
    return WriteWhole(target, ePlacement, write, nullptr);
}

int WriteFileAtomically(const fs::path& target, EPlacement ePlacement, std::span<const uint8_t> bytes)
{
    // The lambda holds a view, not a copy; the bytes need to last just until this call returns.
    return WriteFileAtomically(target, ePlacement, [bytes](int fd) { return WriteAll(fd, bytes); });
}

int WriteFileAtomicallyWithMode(const fs::path& target, mode_t nMode, const CFileWriter& write)
{
    return WriteWhole(target, EPlacement::Replace, write, &nMode);
}

int WriteFileThroughNamedTemporary(const fs::path& target, EPlacement ePlacement, const CFileWriter& write)
{
    return WriteThroughNamedTemporary(target, ePlacement, write, nullptr);
}

bool IsTemporaryOf(const fs::path& target, const fs::path& entry)
{
    const std::string strPrefix = "." + NamePart(target) + ".";
    const std::string strName = entry.filename().string();
    // The exact length keeps similar targets apart. For "a" the length must be 3 + 6 + 11 = 20, so
    // a temporary of "a.txt", 24 long, is refused although it also starts with ".a.".
    if (strName.size() != strPrefix.size() + kRandomLength + kTemporarySuffix.size() ||
        !strName.starts_with(strPrefix) || !strName.ends_with(kTemporarySuffix))
        return false;
    for (size_t n = strPrefix.size(); n < strPrefix.size() + kRandomLength; ++n)
        if (!std::isalnum(static_cast<unsigned char>(strName[n])))
            return false;
    return true;
}

void ClearStaleTemporaries(const fs::path& target)
{
    std::error_code error;
    // A failed removal does not stop the loop, since increment resets the error before it is
    // tested again.
    for (fs::directory_iterator it(FolderOf(target), error), end; !error && it != end; it.increment(error))
        if (IsTemporaryOf(target, it->path()))
            fs::remove(it->path(), error);
}

fs::path ResolveLinks(const fs::path& path, int& nError)
{
    nError = 0;
    fs::path current = path;
    for (int nStep = 0; nStep < 40; ++nStep) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            // A missing file is no error: the path is returned with nError 0, so a target yet to
            // be created resolves too.
            if (errno != ENOENT)
                nError = errno;
            return current;
        }
        if (!S_ISLNK(info.st_mode))
            return current;
        char szLink[PATH_MAX];
        const ssize_t nLength = ::readlink(current.c_str(), szLink, sizeof szLink - 1);
        if (nLength < 0) {
            nError = errno;
            return current;
        }
        // readlink writes no terminating zero, so the length it returned bounds the string.
        const fs::path link(std::string(szLink, static_cast<size_t>(nLength)));
        // A relative link counts from the folder of the link itself: /d/x pointing to y becomes
        // /d/y.
        current = link.is_absolute() ? link : FolderOf(current) / link;
    }
    // Reached after 40 links in a row, which is also how a cycle ends.
    nError = ELOOP;
    return current;
}

// Keeps to an atomic load and unlink, with no allocation or locking, as a signal handler requires.
void DiscardPendingTemporary()
{
    if (g_bTemporaryPending)
        ::unlink(g_szPendingTemporary);
}

}  // namespace Platform
