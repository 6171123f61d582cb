#pragma once
// The files a published page needs beside it: the client script out of the module's resources and
// every local file the menu links to, each in the publish sub-folder its kind maps to. Nothing here
// reports failure: what cannot be written or copied is passed over.

#include "model/MenuItem.h"
#include "output/PublishFolders.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Output {

// Writes the client script and copies the linked files of the whole tree; always returns 1. A
// publish folder without its closing separator gets one; an empty one receives nothing.
int32_t CopyFiles(const std::vector<CMenuItem>& items, CFolderList& folders, std::u16string_view strPublishFolder);

// Copies the item's linked file, if any, then those of its sub-items, in pre-order. Only a link whose
// path has a folder part is copied, exactly the links the markup makes relative, and the copy is
// named by the link's file name alone, so that it always lands inside its sub-folder.
void CopyLinkedFiles(CFolderList& folders, std::u16string_view strPublishFolder, const CMenuItem& item);

// Writes the module's resource of that name and type, byte for byte, as strName in strFolder. True
// when written or when there is no such resource; false when the file could not be written.
bool WriteResourceToFile(std::u16string_view strName, std::u16string_view strType, std::u16string_view strFolder);

}  // namespace Output
