#pragma once
// Runs the built vantra as a user would, capturing what it prints and its exit status.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

struct CVantraResult {
    int nStatus = -1;
    std::string strOut;
    std::string strErr;
};

// What the child process gets beyond the test's own environment.
struct CRunSettings {
    // Variables to set, or with no value to remove.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_Environment;
    // An address-space limit in bytes, as "ulimit -v" sets it.
    std::optional<uint64_t> m_nAddressSpace;
    // A file-size limit in bytes, as "ulimit -f" sets it: writing beyond it fails as on a full disk.
    std::optional<uint64_t> m_nFileSize;
};

CVantraResult RunVantra(const std::vector<std::string>& args, const std::string& strInput = {},
                        const CRunSettings& settings = {});

// Starts vantra with its output discarded and returns at once; the caller waits for it.
pid_t StartVantra(const std::vector<std::string>& args);
// The same with its standard input the write end returned in fdInput, for the caller to feed and close.
pid_t StartVantraWithInput(const std::vector<std::string>& args, int& fdInput);
// The exit status as RunVantra reports it: the code, or 128 and the signal.
int WaitForVantra(pid_t pid);

// Holds an exclusive lock on a file or folder, as a running vantra holds a project's, until it ends.
class CHeldLock {
public:
    explicit CHeldLock(const std::filesystem::path& path);
    ~CHeldLock();
    CHeldLock(const CHeldLock&) = delete;
    CHeldLock& operator=(const CHeldLock&) = delete;
    // Returns once some process waits for this lock (the kernel lists it among the file's waiters).
    void AwaitWaiter() const;

private:
    int m_fd;
};

// A fresh folder below the system's temporary folder, removed with the object.
class CScratchFolder {
public:
    CScratchFolder();
    ~CScratchFolder();
    std::filesystem::path Path(const std::string& strName) const { return m_path / strName; }

private:
    std::filesystem::path m_path;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
// How many lines a text printed by vantra holds: its line feeds.
size_t LineCount(const std::string& strText);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
