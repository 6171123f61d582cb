/*
 * Reads whole files or standard input under a byte limit, and writes output either by atomic
 * replacement or straight into a stream-like target. ReadWholeFile opens and closes the descriptor
 * around ReadDescriptor, and WriteOutputFile falls back on SaveFileAtomically for whatever is not
 * standard output, a device, a pipe or a socket. Failures become CHostError with the errno text,
 * so errno must reach the message before another call changes it.
 */
#include "host/FileIO.h"

#include "host/HostError.h"
#include "platform/AtomicFile.h"
#include "platform/WriteAll.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string SystemError(const std::string& strWhat, const std::string& strPath)
{
    return ShownPath(strPath) + ": " + strWhat + ": " + std::strerror(errno);
}

std::string SizeText(uint64_t nBytes)
{
    // The shift divides by 1048576 and drops the remainder: 16777216 gives "16 MiB", and a limit
    // under one MiB would show as "0 MiB".
    return std::to_string(nBytes >> 20) + " MiB";
}

[[noreturn]] void ThrowTooLarge(const std::string& strPath, uint64_t nLimit, std::string_view strKind)
{
    throw CHostError(ShownPath(strPath) + ": larger than the " + SizeText(nLimit) + " that a " + std::string(strKind) +
                     " may have");
}

void WriteInPlace(const std::string& strPath, int fd, const std::vector<uint8_t>& bytes)
{
    if (!Platform::WriteAll(fd, bytes))
        throw CHostError(SystemError("cannot write", strPath));
}

}  // namespace

std::string ShownPath(const std::string& strPath)
{
    return strPath == "-" ? "standard input" : strPath;
}

std::vector<uint8_t> ReadDescriptor(int fd, const std::string& strPath, uint64_t nLimit, std::string_view strKind,
                                    uint64_t nAlreadyRead)
{
    struct stat info {};
    // Refuses an oversized regular file before reading any of it. Pipes and devices have no useful
    // size, and a file may grow meanwhile, so the loop below counts again.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > nLimit)
        ThrowTooLarge(strPath, nLimit, strKind);
    std::vector<uint8_t> bytes;
    uint8_t aChunk[64 * 1024];
    for (;;) {
        const ssize_t nRead = ::read(fd, aChunk, sizeof aChunk);
        if (nRead == 0)
            return bytes;
        if (nRead < 0) {
            // A signal that arrives before any data is no failure; the read is simply repeated.
            if (errno == EINTR)
                continue;
            throw CHostError(SystemError("cannot read", strPath));
        }
        // Checked before the append, so the vector never exceeds the limit. With a limit of 100,
        // 10 bytes read earlier and 60 held, a chunk of 30 still fits and one of 31 is refused.
        if (nAlreadyRead + bytes.size() + static_cast<size_t>(nRead) > nLimit)
            ThrowTooLarge(strPath, nLimit, strKind);
        bytes.insert(bytes.end(), aChunk, aChunk + nRead);
    }
}

std::vector<uint8_t> ReadWholeFile(const std::string& strPath, uint64_t nLimit, std::string_view strKind)
{
    if (strPath == "-")
        return ReadDescriptor(STDIN_FILENO, strPath, nLimit, strKind);
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw CHostError(SystemError("cannot open", strPath));
    // ReadDescriptor leaves the descriptor open, so both the normal and the throwing way out close
    // it.
    try {
        std::vector<uint8_t> bytes = ReadDescriptor(fd, strPath, nLimit, strKind);
        ::close(fd);
        return bytes;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

bool IsSameFile(const std::string& strLeft, const std::string& strRight)
{
    struct stat left {
    }, right{};
    // Inode numbers are unique only within one device, so both numbers have to match.
    return strLeft != "-" && strRight != "-" && ::stat(strLeft.c_str(), &left) == 0 &&
           ::stat(strRight.c_str(), &right) == 0 && left.st_dev == right.st_dev && left.st_ino == right.st_ino;
}

std::string CannotWriteMessage(const std::string& strPath, int nError, const fs::path& written)
{
    const fs::path file = written.empty() ? fs::path(strPath) : written;
    // A bare name such as "menu.html" has no parent path; its folder is the current one.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code error;
    // ENOENT alone does not tell which part is missing, so the folder is looked up. The error_code
    // overload keeps that lookup from throwing while a message is being built.
    if (nError == ENOENT && !fs::is_directory(folder, error))
        return strPath + ": cannot write: the folder " + folder.string() + " does not exist";
    return strPath + ": cannot write: " + std::strerror(nError);
}

void SaveFileAtomically(const std::string& strPath, const std::vector<uint8_t>& bytes)
{
    int nError = 0;
    // The link is resolved first because the replacement works on the name it is given and would
    // otherwise take the place of the link itself.
    const fs::path target = Platform::ResolveLinks(strPath, nError);
    if (nError != 0)
        throw CHostError(CannotWriteMessage(strPath, nError));
    nError = Platform::WriteFileAtomically(target, Platform::EPlacement::Replace, bytes);
    if (nError != 0)
        throw CHostError(CannotWriteMessage(strPath, nError, target));
}

void ReplaceFileAtomically(const std::string& strPath, const std::vector<uint8_t>& bytes)
{
    const int nError = Platform::WriteFileAtomically(strPath, Platform::EPlacement::Replace, bytes);
    if (nError != 0)
        throw CHostError(CannotWriteMessage(strPath, nError));
}

void WriteOutputFile(const std::string& strPath, const std::vector<uint8_t>& bytes)
{
    if (strPath == "-") {
        WriteInPlace("standard output", STDOUT_FILENO, bytes);
        return;
    }
    struct stat info {};
    // stat follows links, so a link to a device counts as the device. A path that does not exist
    // yet fails here and is saved as a new file below.
    if (::stat(strPath.c_str(), &info) == 0 &&
        (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))) {
        const int fd = ::open(strPath.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            throw CHostError(SystemError("cannot open", strPath));
        const bool bWritten = Platform::WriteAll(fd, bytes);
        // close may overwrite errno, which SystemError reads, so the value left by the write is
        // kept and put back.
        const int nSavedErrno = errno;
        ::close(fd);
        errno = nSavedErrno;
        if (!bWritten)
            throw CHostError(SystemError("cannot write", strPath));
        return;
    }
    SaveFileAtomically(strPath, bytes);
}

namespace {

void DiscardAndEnd(int nSignal)
{
    Platform::DiscardPendingTemporary();
    // With the default action restored, raising the signal again ends the process by that signal,
    // and the parent sees that rather than an ordinary exit status.
    std::signal(nSignal, SIG_DFL);
    std::raise(nSignal);
}

}  // namespace

void InstallInterruptCleanup()
{
    for (const int nSignal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(nSignal, &DiscardAndEnd);
}

std::string ExecutableFolder()
{
    char aExe[PATH_MAX];
    const ssize_t nLength = ::readlink("/proc/self/exe", aExe, sizeof aExe - 1);
    if (nLength <= 0)
        return ".";
    // readlink writes no terminating zero, so the string is built from the returned length.
    const std::string strExe(aExe, static_cast<size_t>(nLength));
    return strExe.substr(0, strExe.rfind('/'));
}
