#pragma once
// The host's publish-folder list: entries "extension|sub-folder" that say in which sub-folder of the
// publish folder the host expects files of each kind. Links, the script tag and the copies made at
// publish time all ask here, so that they agree.

#include <string>
#include <string_view>
#include <vector>

namespace Output {

using CFolderList = std::vector<std::u16string>;

// The sub-folder for the extension of strName (its last component's last dot on), in lower case, or
// empty. Entries are lower-cased in the list itself as they are looked at; when several name the
// same extension the last one wins, and one without "|" maps it to no sub-folder.
std::u16string GetPublishSubFolder(CFolderList& folders, std::u16string_view strName);

// Creates the sub-folder for strName below the publish folder (joined as they stand, the publish
// folder ending in a separator) and returns it followed by a separator, or empty when there is none.
std::u16string PrepareImagesFolder(CFolderList& folders, std::u16string_view strPublishFolder,
                                   std::u16string_view strName);

// Creates every folder along the path; existing folders and folders that cannot be made are passed over.
void CreateFolders(std::u16string_view strPath);

}  // namespace Output
