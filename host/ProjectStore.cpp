/*
 * Creates project files and rewrites existing ones. A change goes through EditProjectFile, which
 * resolves links to the real file, takes a lock on it through CLockedProject, reads the project
 * from that same locked descriptor, runs the caller's change and saves. The lock lives as long as
 * the CLockedProject object, so it spans the read, the change and the save. SaveProjectFile and
 * CreateProjectFile take no lock of their own; both encode the project and check its size before
 * anything is written.
 */
#include "host/ProjectStore.h"

#include "host/FileIO.h"
#include "host/HostError.h"
#include "host/ShownText.h"
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// An open project file with its exclusive lock, released when the object ends.
class CLockedProject {
public:
    CLockedProject(const std::string& strPath, const fs::path& target) : m_strPath(strPath)
    {
        // A save replaces the file, so a lock won on a file that has meanwhile been replaced guards
        // nothing: then the lock is taken again on the file that now bears the name.
        for (;;) {
            // The descriptor is opened only to be locked and read; saving goes by name and puts a
            // new file in place. A name that has vanished since the last round ends the loop here
            // with an error.
            m_fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
            if (m_fd < 0)
                throw CHostError(strPath + ": cannot open: " + std::strerror(errno));
            Lock();
            if (StillNamed(target))
                return;
            ::close(m_fd);
        }
    }
    ~CLockedProject() { ::close(m_fd); }
    CLockedProject(const CLockedProject&) = delete;
    CLockedProject& operator=(const CLockedProject&) = delete;

    int Descriptor() const { return m_fd; }
    // Whether another command held the lock first, so that the project may have changed meanwhile.
    bool Waited() const { return m_bWaited; }

private:
    // A command that has to wait says so at once rather than hang without a word.
    void Lock()
    {
        // The first try does not block, so that having to wait can be noticed and reported before
        // the blocking call below.
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK)
            Fail("cannot lock");
        // m_bWaited outlives the rounds of the constructor's loop, so the message appears once
        // even when the lock has to be waited for again on a replaced file.
        if (!m_bWaited)
            std::fprintf(stderr, "vantra: waiting for another vantra to finish with %s\n",
                         ShownText(m_strPath).c_str());
        m_bWaited = true;
        // A signal can interrupt the blocking call without the lock being won, so EINTR just tries
        // again.
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR)
                Fail("cannot lock");
        }
    }
    bool StillNamed(const fs::path& target) const
    {
        // Device and inode together identify a file. If another command saved while this one
        // waited, the descriptor still shows the old inode and the name a new one. A failed stat
        // also counts as no longer named.
        struct stat locked = {};
        struct stat named = {};
        return ::fstat(m_fd, &locked) == 0 && ::stat(target.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
               locked.st_ino == named.st_ino;
    }
    [[noreturn]] void Fail(const char* pszWhat)
    {
        // The text is built before close, which may change errno. The descriptor is closed here
        // because the destructor does not run for an object whose constructor throws.
        const std::string strMessage = m_strPath + ": " + pszWhat + ": " + std::strerror(errno);
        ::close(m_fd);
        throw CHostError(strMessage);
    }

    std::string m_strPath;
    int m_fd = -1;
    bool m_bWaited = false;
};

std::string MiBText(uint64_t nBytes)
{
    // Rounds up to whole MiB: 1048576 bytes give 1 MiB, and one byte more gives 2 MiB.
    return std::to_string((nBytes + (uint64_t{1} << 20) - 1) >> 20) + " MiB";
}

// A project that no command could read again is not saved at all.
std::vector<uint8_t> EncodeReadableProject(const std::string& strPath, const CProject& project)
{
    std::vector<uint8_t> bytes = EncodeProjectFile(project);
    if (bytes.size() > g_nMaxProjectBytes)
        throw CHostError(ShownText(strPath) + ": not saved: the project would take " + MiBText(bytes.size()) +
                         ", more than the " + MiBText(g_nMaxProjectBytes) +
                         " that a project may have to be read again");
    return bytes;
}

fs::path ProjectTarget(const std::string& strPath)
{
    int nError = 0;
    // With links resolved, locking and replacing both act on the file behind a symbolic link, and
    // the link itself stays.
    const fs::path target = Platform::ResolveLinks(strPath, nError);
    if (nError != 0)
        throw CHostError(strPath + ": cannot open: " + std::strerror(nError));
    return target;
}

}  // namespace

void ChangeProjectFile(const std::string& strPath, const std::function<void(CProject&)>& change, EItemNumbers eNumbers)
{
    // Always answering true makes EditProjectFile save, unless the change raises.
    EditProjectFile(
        strPath,
        [&](CProject& project) {
            change(project);
            return true;
        },
        eNumbers);
}

bool EditProjectFile(const std::string& strPath, const std::function<bool(CProject&)>& change, EItemNumbers eNumbers)
{
    if (strPath == "-")
        throw CUsageError("the project \"-\" would be standard input, which cannot be saved back; name a project file");
    const fs::path target = ProjectTarget(strPath);
    const CLockedProject locked(strPath, target);
    // Done only under the lock, when no other EditProjectFile call can be halfway through saving
    // this project.
    Platform::ClearStaleTemporaries(target);
    if (locked.Waited() && eNumbers == EItemNumbers::Used)
        std::fprintf(stderr,
                     "vantra: warning: %s: another vantra had the project; its items may have been renumbered "
                     "meanwhile, so the numbers given may name other items now\n",
                     ShownText(strPath).c_str());
    // Reading through the locked descriptor rather than by name ensures that the project read is
    // the file the lock guards.
    CProject project = ReadProjectFrom(locked.Descriptor(), strPath);
    // Returning here, or an exception from change, skips the save; the lock is released either way
    // as locked goes out of scope.
    if (!change(project))
        return false;
    SaveProjectFile(strPath, project);
    return true;
}

void SaveProjectFile(const std::string& strPath, const CProject& project)
{
    const fs::path target = ProjectTarget(strPath);
    // The arguments are evaluated before the call, so a project that is too large raises before
    // the file is touched.
    const int nError =
        Platform::WriteFileAtomically(target, Platform::EPlacement::Replace, EncodeReadableProject(strPath, project));
    if (nError != 0)
        throw CHostError(CannotWriteMessage(strPath, nError, target));
}

void CreateProjectFile(const std::string& strPath, const CProject& project)
{
    const std::vector<uint8_t> bytes = EncodeReadableProject(strPath, project);
    if (strPath == "-") {
        WriteOutputFile(strPath, bytes);
        return;
    }
    const fs::path target = ProjectTarget(strPath);
    // There is no separate check for an existing file, since another command could create one
    // between the check and the write; CreateNew reports that case as EEXIST.
    const int nError = Platform::WriteFileAtomically(target, Platform::EPlacement::CreateNew, bytes);
    if (nError == EEXIST)
        throw CHostError(strPath + ": already exists; vantra new never overwrites a project");
    if (nError != 0)
        throw CHostError(CannotWriteMessage(strPath, nError, target));
}
