/*
 * Guards a publish folder while files are written into it, and undoes a publish that does not
 * finish. The constructor locks the folder and records the identity of each planned file already
 * there; the caller then makes holding folders with MakeFolderFor and writes the files.
 * CheckWritten compares the identities afterwards, and Keep must come last, because without it the
 * destructor removes the new files and folders. The plan is held by reference and must outlive the
 * object.
 */
#include "host/PublishedFolder.h"

#include "host/HostError.h"
#include "host/ShownText.h"
#include "platform/AtomicFile.h"
#include "platform/PublishableSource.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Closes a descriptor at the end of its scope; a negative one, meaning none was opened, is left
// alone.
class CDescriptor {
public:
    explicit CDescriptor(int fd) : m_fd(fd) {}
    ~CDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;

private:
    int m_fd;
};

bool IsRegularFile(const fs::path& path, struct stat& info)
{
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

CPublishedFolder::CPublishedFolder(const fs::path& folder, const CPublishPlan& plan) : m_folder(folder), m_plan(plan)
{
    // The lock comes before the notes, so that what they record is not the half-done work of
    // another publish.
    LockFolder();
    for (const fs::path& file : plan.m_PageFiles)
        m_PageFiles.push_back(Note(m_folder / file));
    // A copy without a destination still gets an entry, with an empty path, so that m_Copies[n]
    // always belongs to m_LinkedCopies[n]; CheckWritten relies on this.
    for (const CLinkedCopy& copy : plan.m_LinkedCopies)
        m_Copies.push_back(Note(copy.m_copy.empty() ? fs::path() : m_folder / copy.m_copy));
}

CPublishedFolder::~CPublishedFolder()
{
    // The lock goes last, once the folder is as this publish leaves it.
    const CDescriptor lock(m_fdLock);
    if (m_bKeep)
        return;
    std::error_code error;
    // Only paths that were free at the start are cleared, and only of regular files. A file that
    // existed before stays, even if this publish has replaced it.
    for (const std::vector<CEntry>* pEntries : {&m_PageFiles, &m_Copies})
        for (const CEntry& entry : *pEntries)
            if (!entry.m_bExisted && !entry.m_path.empty() &&
                fs::is_regular_file(fs::symlink_status(entry.m_path, error)))
                fs::remove(entry.m_path, error);
    // Only folders left empty go: a folder that something else filled meanwhile stays.
    for (auto it = m_NewFolders.rbegin(); it != m_NewFolders.rend(); ++it)
        fs::remove(*it, error);
}

CPublishedFolder::CEntry CPublishedFolder::Note(const fs::path& path) const
{
    CEntry entry;
    entry.m_path = path;
    struct stat info {};
    // lstat looks at the name itself, so a symbolic link counts as existing even when its target
    // is missing.
    if (!path.empty() && ::lstat(path.c_str(), &info) == 0) {
        entry.m_bExisted = true;
        entry.m_nDevice = info.st_dev;
        entry.m_nInode = info.st_ino;
    }
    return entry;
}

void CPublishedFolder::LockFolder()
{
    // A publish that failed removes the folder it made, so a lock won on a folder that has meanwhile
    // gone guards nothing: then the folder is made and locked again.
    for (bool bWaited = false;;) {
        MakeMissingFolders(m_folder);
        std::error_code error;
        if (!fs::is_directory(m_folder, error))
            throw CHostError(m_folder.string() + ": cannot make the publish folder: a file of that name is in the way");
        m_fdLock = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fdLock < 0)
            throw CHostError(m_folder.string() + ": cannot open the publish folder: " + std::strerror(errno));
        // As with a project file, a first try without blocking tells whether a message about
        // waiting is due; bWaited keeps it to one message over all rounds.
        if (::flock(m_fdLock, LOCK_EX | LOCK_NB) != 0) {
            if (!bWaited)
                std::fprintf(stderr, "vantra: waiting for another vantra to finish with %s\n",
                             ShownText(m_folder.string()).c_str());
            bWaited = true;
            while (::flock(m_fdLock, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
        struct stat locked {
        }, named{};
        // The lock counts only if the name still leads to the locked folder. If a failed publish
        // removed it during the wait, the comparison fails and the next round makes the folder
        // again.
        if (::fstat(m_fdLock, &locked) == 0 && ::stat(m_folder.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
            locked.st_ino == named.st_ino)
            return;
        ::close(m_fdLock);
        m_fdLock = -1;
    }
}

void CPublishedFolder::MakeFolderFor(const fs::path& relpath)
{
    const fs::path holder = (m_folder / relpath).parent_path();
    MakeMissingFolders(holder);
    std::error_code error;
    if (!fs::is_directory(holder, error))
        throw CHostError(holder.string() + ": cannot make the publish folder: a file of that name is in the way");
    // Each canonical call resets the error code it is given, so a shared one would lose the first
    // call's failure when the second succeeds.
    std::error_code siteError;
    const fs::path resolved = fs::canonical(holder, error);
    const fs::path site = fs::canonical(m_folder, siteError);
    // The paths are compared component by component, and the holder lies inside when all of the
    // site's components match. For the site /srv/site, /srv/site/img passes, while /srv/site2
    // differs at the last component and is refused.
    const auto itSite = std::mismatch(site.begin(), site.end(), resolved.begin(), resolved.end()).first;
    if (error || siteError || itSite != site.end())
        throw CHostError(holder.string() + ": leads out of the publish folder " + m_folder.string() +
                         " through a symbolic link (to " + resolved.string() + "); publishing writes nothing there");
}

void CPublishedFolder::MakeMissingFolders(const fs::path& holder)
{
    std::vector<fs::path> missing;
    // Climbs from the deepest folder to the first one that exists, stopping at the root or when a
    // relative path runs out. For out/a/b with only out present, it collects out/a/b and then
    // out/a; the reverse loop below creates out/a first.
    for (fs::path folder = holder; !folder.empty(); folder = folder.parent_path()) {
        std::error_code error;
        if (fs::exists(fs::symlink_status(folder, error)) || folder == folder.parent_path())
            break;
        missing.push_back(folder);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        std::error_code error;
        // create_directory also answers false when the folder is already there, for instance made
        // meanwhile by another process, so that is an error only if no folder bears the name.
        if (!fs::create_directory(*it, error) && !fs::is_directory(*it)) {
            throw CHostError(it->string() + ": cannot make the publish folder: " +
                             (error ? error.message() : "a file of that name is in the way"));
        }
        // Parents are recorded before their children; the destructor goes backwards, so each
        // folder is emptied of its subfolders before its own turn.
        m_NewFolders.push_back(*it);
    }
}

bool CPublishedFolder::IsWrittenAfresh(const CEntry& entry) const
{
    // A missing file, a folder or a symbolic link at this path counts as not written.
    struct stat info {};
    if (!IsRegularFile(entry.m_path, info))
        return false;
    // Every file is written anew and renamed into place, so a file still bearing its old identity
    // was not written.
    return !entry.m_bExisted || info.st_dev != entry.m_nDevice || info.st_ino != entry.m_nInode;
}

bool CPublishedFolder::IsReadable(const fs::path& source)
{
    mode_t nMode = 0;
    // Opening the source is the test itself; the descriptor is closed at once and the mode is not
    // used.
    const int fd = Platform::OpenPublishableSource(source, nMode);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

void CPublishedFolder::CheckWritten() const
{
    for (const CEntry& entry : m_PageFiles)
        if (!IsWrittenAfresh(entry))
            throw CHostError(entry.m_path.string() + ": cannot write this file of the page" +
                             (fs::is_directory(entry.m_path) ? ": a folder of that name is in the way" : ""));
    for (size_t n = 0; n < m_Copies.size(); ++n) {
        const CLinkedCopy& copy = m_plan.m_LinkedCopies[n];
        // A source that cannot be read is no failure here: Unpublished lists it instead. Only a
        // readable source whose copy did not arrive raises.
        if (!copy.m_copy.empty() && IsReadable(copy.m_source) && !IsWrittenAfresh(m_Copies[n]))
            throw CHostError(m_Copies[n].m_path.string() + ": cannot write the copy of " + copy.m_source.string() +
                             " that item " + std::to_string(copy.m_nItem) + " links to" +
                             (fs::is_directory(m_Copies[n].m_path) ? ": a folder of that name is in the way" : ""));
    }
}

void CPublishedFolder::Keep()
{
    // From here on the destructor only releases the lock and removes nothing.
    m_bKeep = true;
    for (const std::vector<CEntry>* pEntries : {&m_PageFiles, &m_Copies})
        for (const CEntry& entry : *pEntries)
            if (!entry.m_path.empty())
                Platform::ClearStaleTemporaries(entry.m_path);
}

// The pointers lead into the plan's own list, so they are valid only while the plan lives
// unchanged. Sources are opened again on each call, so the answer reflects their state at that
// moment.
std::vector<const CLinkedCopy*> CPublishedFolder::Unpublished() const
{
    std::vector<const CLinkedCopy*> unpublished;
    for (const CLinkedCopy& copy : m_plan.m_LinkedCopies)
        if (copy.m_copy.empty() || !IsReadable(copy.m_source))
            unpublished.push_back(&copy);
    return unpublished;
}
