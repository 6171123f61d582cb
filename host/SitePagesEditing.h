#pragma once
// Changes to the project's site pages one entry at a time, as a person keeping a site makes them.
// An entry is named by its path: the names of the folders and pages around it and its own, separated
// by "/", compared without regard to letter case; of entries with the same name the first counts.

#include "host/ProjectSite.h"

#include <optional>
#include <string>
#include <string_view>

// The index of the entry at that path, or nothing.
std::optional<size_t> FindSiteEntry(const CSitePages& pages, std::u16string_view strPath);

// Adds the entry as the last one inside the entry named by the path's leading names (at the top
// level when the path is a name alone); its name and level come from the path. Raises CHostError
// when the enclosing entry does not exist, the name is empty or an entry beside it has that name
// already (letter case aside, as paths and the site's reader compare names). A current page takes
// the mark from the page that had it.
void AddSiteEntry(CSitePages& pages, std::u16string_view strPath, CSitePage entry);

// Removes the entry with everything inside it; raises CHostError when there is none. Answers the
// name of the page being edited when it was removed with the entry.
std::optional<std::u16string> RemoveSiteEntry(CSitePages& pages, std::u16string_view strPath);

// Makes the page the one being edited, and no other; raises CHostError for a folder or no entry.
void MarkCurrentPage(CSitePages& pages, std::u16string_view strPath);

// The link a page gets when none is given: "./NAME.html", which the item dialog recognises as
// the page of that name.
std::u16string DefaultPageURL(std::u16string_view strName);
