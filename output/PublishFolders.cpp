/*
 * Maps a file name to the publish sub-folder of its extension and creates that folder. The
 * extension picks an entry of the host's list, the entry's second field is the sub-folder, and the
 * folder path is then made from the top down. A lookup changes the caller's list, since its
 * entries are lower-cased in place.
 */
#include "output/PublishFolders.h"

#include "output/LocalFiles.h"
#include "platform/WideString.h"

#include <algorithm>
#include <optional>

namespace Output {

namespace {

// The extension without its dot, lower-cased; nothing when the last component has no dot.
std::optional<std::u16string> ExtensionOf(std::u16string_view strName)
{
    const std::u16string_view strLast = FileNameOf(strName);
    const size_t nDot = strLast.rfind(u'.');
    if (nDot == std::u16string_view::npos)
        return std::nullopt;
    // "Photo.JPG" gives ".jpg" and then "jpg"; a name ending in a dot gives an empty extension,
    // which is still looked up.
    std::u16string strExtension = MakeLower(strLast.substr(nDot));
    std::erase(strExtension, u'.');
    return strExtension;
}

}  // namespace

std::u16string GetPublishSubFolder(CFolderList& folders, std::u16string_view strName)
{
    const std::optional<std::u16string> strExtension = ExtensionOf(strName);
    if (!strExtension)
        return {};
    std::u16string strFolder;
    for (std::u16string& strEntry : folders) {
        strEntry = MakeLower(strEntry);
        if (GetField(strEntry, 0, u'|') == *strExtension)
            strFolder = GetField(strEntry, 1, u'|');
    }
    return strFolder;
}

std::u16string PrepareImagesFolder(CFolderList& folders, std::u16string_view strPublishFolder,
                                   std::u16string_view strName)
{
    std::u16string strSub = GetPublishSubFolder(folders, strName);
    std::u16string strPath(strPublishFolder);
    strPath += strSub;
    CreateFolders(strPath);
    if (!strSub.empty())
        strSub.push_back(g_chFolderSeparator);
    return strSub;
}

void CreateFolders(std::u16string_view strPath)
{
    // Starting at 1 skips a leading separator, so "/a/b" makes "/a" here and "/a/b" after the
    // loop, parents before children.
    for (size_t nSeparator = strPath.find(g_chFolderSeparator, 1); nSeparator != std::u16string_view::npos;
         nSeparator = strPath.find(g_chFolderSeparator, nSeparator + 1))
        CreateFolder(ToFileSystemPath(strPath.substr(0, nSeparator)));
    if (!strPath.empty())
        CreateFolder(ToFileSystemPath(strPath));
}

}  // namespace Output
