#pragma once
// Reading a page of a site to write into it, and writing it back: only a regular file inside the
// site that its owner may change is read, and it is replaced whole, keeping its permission bits.

#include "host/siteinto/PageEncoding.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

class CSitePageFile {
public:
    std::filesystem::path m_path;
    std::string m_strBytes;
    EPageEncoding m_eEncoding = EPageEncoding::Undeclared;
    mode_t m_nMode = 0;
};

enum class EPageRead {
    Read,
    // A symbolic link to a file inside the site: that file is the page, not the link.
    LinkInside,
    Refused,
};

// Reads the page at relative inside site; strWhy says why it is refused or passed over.
EPageRead ReadSitePage(const std::filesystem::path& site, const std::filesystem::path& relative, CSitePageFile& page,
                       std::string& strWhy);

// Why the page must not be written (it is read-only), or nothing; asked only of a page that would change.
std::optional<std::string> UnwritableProblem(const CSitePageFile& page);

// Replaces the page by strBytes; why it could not, or nothing.
std::optional<std::string> WriteSitePage(const CSitePageFile& page, const std::string& strBytes);
