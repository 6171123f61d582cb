/*
 * Keeps the support files of a site in one folder, with a list that says which of them may be
 * taken away later. Files are gathered in memory with Add; Write then checks the folder's path,
 * merges the old list with the new names and replaces only what differs. RemoveSupportFolder works
 * from the list on disk alone, so a file absent from it stays, and so does a folder that still
 * holds something.
 */
#include "host/siteinto/SupportFolder.h"

#include "host/FileIO.h"
#include "host/HostError.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kMaxListBytes = uint64_t{16} << 20;

// Nothing is returned for a missing file, a symbolic link, a file over the limit or a failed read,
// so callers treat all of these as no usable file.
std::optional<std::vector<uint8_t>> ReadIfRegular(const fs::path& path, uint64_t nLimit)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > nLimit)
        return std::nullopt;
    try {
        return ReadWholeFile(path.string(), nLimit, "file");
    } catch (const CHostError&) {
        return std::nullopt;
    }
}

// Entries of the list are joined to the folder and deleted, so one that is absolute or has a ".."
// step could reach files elsewhere.
bool IsSafeRelative(const fs::path& path)
{
    if (path.empty() || path.is_absolute())
        return false;
    return std::none_of(path.begin(), path.end(), [](const fs::path& step) { return step == ".." || step == "."; });
}

// The set drops duplicate lines and keeps the names sorted. A list that cannot be read gives an
// empty set, not an error.
std::set<fs::path> ReadList(const fs::path& list)
{
    std::set<fs::path> files;
    const std::optional<std::vector<uint8_t>> bytes = ReadIfRegular(list, kMaxListBytes);
    if (!bytes)
        return files;
    std::istringstream lines(std::string(bytes->begin(), bytes->end()));
    for (std::string strLine; std::getline(lines, strLine);)
        if (IsSafeRelative(strLine))
            files.insert(fs::path(strLine));
    return files;
}

}  // namespace

// Any ".." step is refused, even in "a/../b", which would end up inside the site.
std::optional<std::string> SupportFolderProblem(const std::string& strFolder)
{
    const fs::path folder(strFolder);
    if (strFolder.empty() || folder.is_absolute())
        return "--assets names a folder inside the site, relative to it";
    if (std::any_of(folder.begin(), folder.end(), [](const fs::path& step) { return step == ".."; }))
        return "--assets " + strFolder + " steps out of the site with \"..\"";
    for (const char ch : strFolder)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F ||
            std::string_view("\"'<>\\").find(ch) != std::string_view::npos)
            return "--assets " + strFolder + " holds a character that links cannot carry";
    return std::nullopt;
}

// The path is normalised, so "./menu//js" is kept as "menu/js" and the later walk over its steps
// meets no "." step.
CSupportFolder::CSupportFolder(fs::path site, fs::path relative)
    : m_site(std::move(site)), m_relative(std::move(relative).lexically_normal())
{
}

void CSupportFolder::Add(const fs::path& file, std::vector<uint8_t> bytes)
{
    m_Files[file] = std::move(bytes);
}

// Walks down from the site one step at a time, since a link at any level of the path would lead
// the writes elsewhere. Steps that do not exist yet pass; Write creates them.
void CSupportFolder::CheckInsideSite() const
{
    fs::path folder = m_site;
    for (const fs::path& step : m_relative) {
        folder /= step;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(folder, error);
        if (fs::is_symlink(status))
            throw CHostError(folder.string() +
                             ": the support folder is a symbolic link; vantra writes only inside the site");
        if (fs::exists(status) && !fs::is_directory(status))
            throw CHostError(folder.string() + ": cannot make the support folder: a file of that name is in the way");
    }
}

// Names from earlier runs stay in the list even when this run does not add them; without them
// RemoveSupportFolder would leave those files behind.
std::string CSupportFolder::ListText() const
{
    std::set<fs::path> files = ReadList(m_site / m_relative / g_pszSupportList);
    for (const auto& [file, bytes] : m_Files)
        files.insert(file);
    std::string strList;
    for (const fs::path& file : files)
        strList += file.generic_string() + "\n";
    return strList;
}

std::vector<fs::path> CSupportFolder::Write(bool bDryRun)
{
    CheckInsideSite();
    const fs::path folder = m_site / m_relative;
    // A copy, so that the list file goes through the same loop as the others without entering
    // m_Files, from which ListText takes its names.
    std::map<fs::path, std::vector<uint8_t>> files = m_Files;
    const std::string strList = ListText();
    files[g_pszSupportList] = std::vector<uint8_t>(strList.begin(), strList.end());
    std::vector<fs::path> written;
    for (const auto& [file, bytes] : files) {
        const fs::path path = folder / file;
        // The new size serves as the read limit, so a longer file on disk counts as different
        // without being read. An unreadable or missing one gives nothing, which never equals the
        // bytes, and so is written.
        if (ReadIfRegular(path, bytes.size()) == bytes)
            continue;
        written.push_back(m_relative / file);
        if (bDryRun)
            continue;
        std::error_code error;
        fs::create_directories(path.parent_path(), error);
        if (error)
            throw CHostError(path.parent_path().string() + ": cannot make the folder: " + error.message());
        ReplaceFileAtomically(path.string(), bytes);
    }
    return written;
}

std::vector<fs::path> RemoveSupportFolder(const fs::path& site, const fs::path& relative)
{
    std::vector<fs::path> removed;
    const fs::path folder = site / relative;
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(folder, error)) || !fs::is_directory(folder, error))
        return removed;
    const fs::path list = folder / g_pszSupportList;
    std::set<fs::path> files = ReadList(list);
    // A folder without a list is left as it is. An empty list that exists still goes on, so that
    // the list itself and the empty folder are removed.
    if (files.empty() && !fs::exists(fs::symlink_status(list, error)))
        return removed;
    std::set<fs::path> folders;
    for (const fs::path& file : files) {
        const fs::path path = folder / file;
        // symlink_status does not follow links, so a link that has taken the place of a listed
        // file is left alone.
        if (fs::is_regular_file(fs::symlink_status(path, error)) && fs::remove(path, error))
            removed.push_back(relative / file);
        // "js/lib/a.js" adds "js/lib" and "js". The loop ends because ReadList lets in relative
        // paths only; the parent of an absolute path stops at the root and never becomes empty.
        for (fs::path parent = file.parent_path(); !parent.empty(); parent = parent.parent_path())
            folders.insert(parent);
    }
    if (fs::remove(list, error))
        removed.push_back(relative / g_pszSupportList);
    // Deepest first; only folders left empty go.
    std::vector<fs::path> order(folders.begin(), folders.end());
    // "js" can go only once "js/lib" has gone, hence the order by number of steps. Removing a
    // folder that is not empty fails, and that error is ignored.
    std::sort(order.begin(), order.end(), [](const fs::path& left, const fs::path& right) {
        return std::distance(left.begin(), left.end()) > std::distance(right.begin(), right.end());
    });
    for (const fs::path& sub : order)
        fs::remove(folder / sub, error);
    fs::remove(folder, error);
    return removed;
}
