/*
 * Reads and rewrites a store of named text values held in one file. Reads parse the whole file
 * afresh, so no state but the path is kept between calls. Changes go through Update, which takes
 * an exclusive lock, loads the document, applies the caller's change and replaces the file with
 * the new text. Load tells a missing file, which gives an empty document, from an unreadable one,
 * which stops a write before anything is replaced.
 */
#include "platform/UserStore.h"

#include "platform/AtomicFile.h"
#include "platform/WriteAll.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Closes the descriptor when the scope ends.
class CFileDescriptor {
public:
    explicit CFileDescriptor(int nFd) : m_nFd(nFd) {}
    ~CFileDescriptor()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
    }
    // A copy would close the same descriptor twice, and the second close could hit a number
    // already reused.
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int Get() const { return m_nFd; }

private:
    int m_nFd;
};

// A new store is the user's alone; one already there keeps its permission bits.
bool ReplaceStore(const std::filesystem::path& path, const std::string& strText)
{
    const int nError = Platform::WriteFileAtomically(path, Platform::EPlacement::Replace, [&strText](int fd) {
        // The mode is set before the first byte goes in, and a failed fchmod skips the write.
        return ::fchmod(fd, 0600) == 0 && Platform::WriteAll(fd, strText.data(), strText.size());
    });
    return nError == 0;
}

}  // namespace

std::filesystem::path CUserStore::DefaultPath()
{
    std::filesystem::path configHome;
    // A relative value counts as unset: "conf" with HOME "/home/u" gives
    // /home/u/.config/vantra/user-store.reg.
    if (const char* szConfig = std::getenv("XDG_CONFIG_HOME"); szConfig != nullptr && szConfig[0] == '/')
        configHome = szConfig;
    else if (const char* szHome = std::getenv("HOME"); szHome != nullptr && szHome[0] == '/')
        configHome = std::filesystem::path(szHome) / ".config";
    else
        return {};
    return configHome / "vantra" / "user-store.reg";
}

CUserStore::CUserStore(std::filesystem::path path) : m_Path(std::move(path)) {}

std::optional<CUserStoreDocument> CUserStore::Load() const
{
    if (m_Path.empty())
        return std::nullopt;
    std::error_code error;
    // A missing file leaves the error clear and reads as an empty document, so the first write can
    // create it; any other failure gives nothing.
    if (!std::filesystem::exists(m_Path, error))
        return error ? std::nullopt : std::optional<CUserStoreDocument>(CUserStoreDocument());
    const uintmax_t nSize = std::filesystem::file_size(m_Path, error);
    if (error || nSize > g_nMaxStoreBytes)
        return std::nullopt;
    std::ifstream file(m_Path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return ParseUserStore(text.str());
}

bool CUserStore::Update(const std::function<void(CUserStoreDocument&)>& change)
{
    if (m_Path.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(m_Path.parent_path(), error);
    if (error)
        return false;
    // The lock has a file of its own because a write replaces the store: a process that locked the
    // old store would not hold back one that opened the new.
    const std::filesystem::path lockPath = m_Path.parent_path() / (m_Path.filename().string() + ".lock");
    const CFileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    // flock waits for the holder. The lock lasts until the descriptor closes on return, after the
    // replacement is done.
    if (lock.Get() < 0 || ::flock(lock.Get(), LOCK_EX) != 0)
        return false;
    // The load must come after the lock, or a change another process wrote in between would be
    // overwritten.
    std::optional<CUserStoreDocument> document = Load();
    if (!document)
        return false;
    change(*document);
    const std::optional<std::filesystem::path> target = WrittenFile();
    return target && ReplaceStore(*target, WriteUserStore(*document));
}

std::optional<std::filesystem::path> CUserStore::WrittenFile() const
{
    int nError = 0;
    std::filesystem::path target = Platform::ResolveLinks(m_Path, nError);
    if (nError != 0)
        return std::nullopt;
    return target;
}

int32_t CUserStore::CreateKey(std::u16string_view strKeyPath)
{
    if (!IsStorableKeyPath(strKeyPath))
        return ERROR_BADKEY;
    // An existing key needs no rewrite, so it is looked up without the lock. When the load fails,
    // Update below loads again and reports the failure.
    const std::optional<CUserStoreDocument> document = Load();
    if (document && document->FindKey(strKeyPath) != nullptr) {
        const std::optional<std::filesystem::path> target = WrittenFile();
        // The folder is checked as well as the file, since replacing the store changes the
        // folder's entry too.
        return target && ::access(target->c_str(), W_OK) == 0 && ::access(target->parent_path().c_str(), W_OK) == 0
                   ? ERROR_SUCCESS
                   : ERROR_ACCESS_DENIED;
    }
    // AddKey looks the path up again under the lock, so a key added meanwhile by another process
    // is not doubled.
    return Update([strKeyPath](CUserStoreDocument& changed) { changed.AddKey(strKeyPath); }) ? ERROR_SUCCESS
                                                                                             : ERROR_ACCESS_DENIED;
}

std::optional<std::u16string> CUserStore::ReadValue(std::u16string_view strKeyPath, std::u16string_view strName) const
{
    const std::optional<CUserStoreDocument> document = Load();
    if (!document)
        return std::nullopt;
    const CStoreValue* pValue = document->FindValue(strKeyPath, strName);
    if (pValue == nullptr)
        return std::nullopt;
    // The text is copied out, since pValue points into the local document.
    return pValue->strValue;
}

std::optional<std::vector<CStoreValue>> CUserStore::ReadKey(std::u16string_view strKeyPath) const
{
    const std::optional<CUserStoreDocument> document = Load();
    const CStoreKey* pKey = document ? document->FindKey(strKeyPath) : nullptr;
    if (pKey == nullptr)
        return std::nullopt;
    std::vector<CStoreValue> values;
    // Lines kept as raw text are passed over. A name stored twice appears twice here, while
    // ReadValue gives its first value.
    for (const CStoreLine& line : pKey->lines) {
        if (const auto* pValue = std::get_if<CStoreValue>(&line))
            values.push_back(*pValue);
    }
    return values;
}

int32_t CUserStore::WriteValue(std::u16string_view strKeyPath, std::u16string_view strName,
                               std::u16string_view strValue)
{
    if (!IsStorableKeyPath(strKeyPath))
        return ERROR_BADKEY;
    // The file is rewritten even when the value is already the same.
    const bool bWritten =
        Update([&](CUserStoreDocument& document) { document.SetValue(strKeyPath, strName, strValue); });
    return bWritten ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}
