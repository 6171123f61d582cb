#include "ProjectStore.h"

#include "AtomicFile.h"
#include "FileIO.h"
#include "HostError.h"

#include <cerrno>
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
            m_fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
            if (m_fd < 0)
                throw CHostError(strPath + ": cannot open: " + std::strerror(errno));
            while (::flock(m_fd, LOCK_EX) != 0) {
                if (errno != EINTR)
                    Fail("cannot lock");
            }
            if (StillNamed(target))
                return;
            ::close(m_fd);
        }
    }
    ~CLockedProject() { ::close(m_fd); }
    CLockedProject(const CLockedProject&) = delete;
    CLockedProject& operator=(const CLockedProject&) = delete;

    int Descriptor() const { return m_fd; }

private:
    bool StillNamed(const fs::path& target) const
    {
        struct stat locked {}, named {};
        return ::fstat(m_fd, &locked) == 0 && ::stat(target.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
               locked.st_ino == named.st_ino;
    }
    [[noreturn]] void Fail(const char* pszWhat)
    {
        const std::string strMessage = m_strPath + ": " + pszWhat + ": " + std::strerror(errno);
        ::close(m_fd);
        throw CHostError(strMessage);
    }

    std::string m_strPath;
    int m_fd = -1;
};

fs::path ProjectTarget(const std::string& strPath)
{
    int nError = 0;
    const fs::path target = Platform::ResolveLinks(strPath, nError);
    if (nError != 0)
        throw CHostError(strPath + ": cannot open: " + std::strerror(nError));
    return target;
}

}  // namespace

void ChangeProjectFile(const std::string& strPath, const std::function<void(CProject&)>& change)
{
    EditProjectFile(strPath, [&](CProject& project) {
        change(project);
        return true;
    });
}

bool EditProjectFile(const std::string& strPath, const std::function<bool(CProject&)>& change)
{
    if (strPath == "-")
        throw CUsageError("the project \"-\" would be standard input, which cannot be saved back; name a project file");
    const fs::path target = ProjectTarget(strPath);
    const CLockedProject locked(strPath, target);
    Platform::ClearStaleTemporaries(target);
    CProject project = ReadProjectFrom(locked.Descriptor(), strPath);
    if (!change(project))
        return false;
    SaveProjectFile(strPath, project);
    return true;
}

void SaveProjectFile(const std::string& strPath, const CProject& project)
{
    const int nError = Platform::WriteFileAtomically(ProjectTarget(strPath), Platform::EPlacement::Replace,
                                                     EncodeProjectFile(project));
    if (nError != 0)
        throw CHostError(CannotWriteMessage(strPath, nError));
}

void CreateProjectFile(const std::string& strPath, const CProject& project)
{
    if (strPath == "-") {
        WriteOutputFile(strPath, EncodeProjectFile(project));
        return;
    }
    const fs::path target = ProjectTarget(strPath);
    const int nError = Platform::WriteFileAtomically(target, Platform::EPlacement::CreateNew, EncodeProjectFile(project));
    if (nError == EEXIST)
        throw CHostError(strPath + ": already exists; vantra new never overwrites a project");
    if (nError != 0)
        throw CHostError(CannotWriteMessage(strPath, nError));
}
