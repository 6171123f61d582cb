#pragma once
// The pages of a site folder: every .html and .htm file below it (hidden files and folders, and the
// menu's support folder, left out), or those that globs relative to the folder name.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// "*" and "?" match within one step of a path, "**" any number of steps ("**/" also none), "[abc]"
// one of the characters; everything else itself.
bool MatchesGlob(std::string_view strGlob, std::string_view strPath);

// The pages, relative to the site, in the order of their paths. Folders that are symbolic links are
// not entered; pages that are symbolic links are listed, for the caller to judge.
std::vector<std::filesystem::path> ListSitePages(const std::filesystem::path& site,
                                                 const std::filesystem::path& skipped,
                                                 const std::vector<std::string>& globs);

// How many folders below the site the page lies.
size_t PageDepth(const std::filesystem::path& page);
