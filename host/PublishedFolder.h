#pragma once
// The publish folder while a publish writes into it: what was there before, whether every file of
// the page arrived, and, when the publish fails, the removal of every folder and file it made.

#include "host/PublishPlan.h"

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

class CPublishedFolder {
public:
    // Makes the folder when it is missing and locks it, so that two publishes into one folder take
    // turns (one that has to wait says so on standard error), then notes which of the plan's files
    // exist already. Raises CHostError when the folder cannot be made or locked.
    CPublishedFolder(const std::filesystem::path& folder, const CPublishPlan& plan);
    // Unless Keep was called, removes the files and folders that were not there before.
    ~CPublishedFolder();
    CPublishedFolder(const CPublishedFolder&) = delete;
    CPublishedFolder& operator=(const CPublishedFolder&) = delete;

    // Creates the folder that holds the file relpath; CHostError when it cannot, or when a symbolic
    // link on the way leads out of the publish folder, which nothing is written through.
    void MakeFolderFor(const std::filesystem::path& relpath);

    // Raises CHostError naming the first file of the page that was not written afresh (a folder in
    // the way, a full disk) and the first linked file that could be read but was not copied.
    void CheckWritten() const;
    // The linked files that could not be published because their source cannot be read or the page
    // keeps the link to the designer's disk.
    std::vector<const CLinkedCopy*> Unpublished() const;

    // Keeps what the publish wrote and removes the temporaries that killed publishes left beside it.
    void Keep();

private:
    class CEntry {
    public:
        std::filesystem::path m_path;
        bool m_bExisted = false;
        dev_t m_nDevice = 0;
        ino_t m_nInode = 0;
    };

    void MakeMissingFolders(const std::filesystem::path& folder);
    void LockFolder();
    CEntry Note(const std::filesystem::path& path) const;
    bool IsWrittenAfresh(const CEntry& entry) const;
    static bool IsReadable(const std::filesystem::path& source);

    std::filesystem::path m_folder;
    const CPublishPlan& m_plan;
    std::vector<CEntry> m_PageFiles;
    std::vector<CEntry> m_Copies;                     // one for each of the plan's linked copies
    std::vector<std::filesystem::path> m_NewFolders;  // deepest last
    bool m_bKeep = false;
    int m_fdLock = -1;
};
