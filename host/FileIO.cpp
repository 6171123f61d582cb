#include "FileIO.h"

#include "HostError.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemError(const std::string& strWhat, const std::string& strPath)
{
    return strPath + ": " + strWhat + ": " + std::strerror(errno);
}

std::vector<uint8_t> ReadDescriptor(int fd, const std::string& strPath)
{
    std::vector<uint8_t> bytes;
    uint8_t aChunk[64 * 1024];
    for (;;) {
        const ssize_t nRead = ::read(fd, aChunk, sizeof aChunk);
        if (nRead == 0)
            return bytes;
        if (nRead < 0) {
            if (errno == EINTR)
                continue;
            throw CHostError(SystemError("cannot read", strPath));
        }
        bytes.insert(bytes.end(), aChunk, aChunk + nRead);
    }
}

}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& strPath)
{
    if (strPath == "-")
        return ReadDescriptor(STDIN_FILENO, "standard input");
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw CHostError(SystemError("cannot open", strPath));
    try {
        std::vector<uint8_t> bytes = ReadDescriptor(fd, strPath);
        ::close(fd);
        return bytes;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

void WriteFileAtomically(const std::string& strPath, const std::vector<uint8_t>& bytes)
{
    std::string strTemplate = strPath + ".XXXXXX";
    const int fd = ::mkstemp(strTemplate.data());
    if (fd < 0)
        throw CHostError(SystemError("cannot create a file beside", strPath));
    const std::string& strTemp = strTemplate;
    size_t nWritten = 0;
    bool bOk = true;
    while (bOk && nWritten < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + nWritten, bytes.size() - nWritten);
        if (n < 0 && errno == EINTR)
            continue;
        bOk = n > 0;
        if (bOk)
            nWritten += static_cast<size_t>(n);
    }
    const int nSavedErrno = errno;
    bOk = bOk && ::fsync(fd) == 0 && ::fchmod(fd, 0644) == 0;
    bOk = (::close(fd) == 0) && bOk;
    if (!bOk || ::rename(strTemp.c_str(), strPath.c_str()) != 0) {
        if (!bOk)
            errno = nSavedErrno ? nSavedErrno : errno;
        const std::string strMessage = SystemError("cannot write", strPath);
        ::unlink(strTemp.c_str());
        throw CHostError(strMessage);
    }
}

std::string ExecutableFolder()
{
    char aExe[PATH_MAX];
    const ssize_t nLength = ::readlink("/proc/self/exe", aExe, sizeof aExe - 1);
    if (nLength <= 0)
        return ".";
    const std::string strExe(aExe, static_cast<size_t>(nLength));
    return strExe.substr(0, strExe.rfind('/'));
}
