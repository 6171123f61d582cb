#pragma once
// The one folder of a site that holds the menu's support files (the client script, jQuery, the icon
// font, copies of linked local files), written only where a file differs, with the list of what
// vantra put there, so that the folder can be taken away again without touching anything else.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The list of the folder's files that vantra wrote, one relative path a line.
inline constexpr const char* g_pszSupportList = ".vantra-menu-files";

// Why a --assets folder is unfit (absolute, a ".." step, characters a link cannot carry), or nothing.
std::optional<std::string> SupportFolderProblem(const std::string& strFolder);

class CSupportFolder {
public:
    // relative is the folder below the site, as --assets gives it.
    CSupportFolder(std::filesystem::path site, std::filesystem::path relative);

    // A file of the folder, relative to it.
    void Add(const std::filesystem::path& file, std::vector<uint8_t> bytes);

    // Writes the files that differ from what the folder holds, and the list; raises CHostError when
    // the folder lies outside the site through a symbolic link or a file cannot be written. Answers
    // the files (relative to the site) that were or, with bDryRun, would be written.
    std::vector<std::filesystem::path> Write(bool bDryRun);

private:
    void CheckInsideSite() const;
    std::string ListText() const;

    std::filesystem::path m_site;
    std::filesystem::path m_relative;
    std::map<std::filesystem::path, std::vector<uint8_t>> m_Files;
};

// Removes the files that the list names, the list and the folders left empty; answers what went.
std::vector<std::filesystem::path> RemoveSupportFolder(const std::filesystem::path& site,
                                                       const std::filesystem::path& relative);
