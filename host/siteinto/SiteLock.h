#pragma once
// An exclusive lock on a site folder for as long as a run writes into it, so that two runs on one
// site wait for each other rather than interleave their pages. The lock is on the folder itself:
// nothing is added to the site for it.

#include <filesystem>

class CSiteLock {
public:
    // Waits for the lock; CHostError when the folder cannot be opened.
    explicit CSiteLock(const std::filesystem::path& site);
    ~CSiteLock();
    CSiteLock(const CSiteLock&) = delete;
    CSiteLock& operator=(const CSiteLock&) = delete;

private:
    int m_fd = -1;
};
