#pragma once
// The host's own use of its publish-folder list ("pdf|files" entries): the files the host publishes
// itself (jQuery, the icon font) go where the list puts their kind, as the module's files do.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The sub-folder, in lower case, that the list names for the extension of strFileName (compared
// without regard to case; a later entry wins); empty when the list names none.
std::u16string HostSubFolder(const std::vector<std::u16string>& folders, std::u16string_view strFileName);

// The page's link to a file of the host's that the list places: the sub-folder, written as the
// module writes sub-folders in links ("%", "#", "?", "&" percent-encoded), "/" and the name.
std::u16string HostFileLink(const std::vector<std::u16string>& folders, std::u16string_view strFileName);

// Why an entry's folder is unfit for publishing, or nothing when it is sound: it must stay inside the
// publish folder (not absolute, no ".." step) and hold no character that a link in the page or in a
// style rule cannot carry as it is (quotes, angle brackets, backslash, control characters).
std::optional<std::string> FolderEntryProblem(std::u16string_view strEntry);
