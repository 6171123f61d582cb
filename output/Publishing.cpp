/*
 * Puts the files a page needs into the publish folder. Both ways in first close the folder path
 * with a separator, since sub-folder and file name are joined to it as plain text, and do nothing
 * more if the path is empty. The client script is written from the module's resources; linked
 * files are copied in a recursive walk over the items, with the sub-folder created before the file
 * goes in.
 */
#include "output/Publishing.h"

#include "output/LocalFiles.h"
#include "output/PageScript.h"
#include "resources/ModuleResources.h"

#include <string>

namespace Output {

namespace {

// An empty path stays empty, so that callers can tell it from the root folder "/".
std::u16string WithClosingSeparator(std::u16string_view strFolder)
{
    std::u16string strOut(strFolder);
    if (!strOut.empty() && strOut.back() != g_chFolderSeparator)
        strOut.push_back(g_chFolderSeparator);
    return strOut;
}

void CopyLinkedFile(CFolderList& folders, const std::u16string& strPublishFolder, std::u16string_view strURL)
{
    if (!IsLocalFileLink(strURL))
        return;
    // substr throws when its start lies past the end of the text, so the link check has to come
    // first.
    const std::u16string_view strSource = strURL.substr(g_strFileScheme.size());
    const std::u16string_view strName = FileNameOf(strSource);
    // A NUL would cut the path short in system calls that take C strings, so that they would act
    // on another name than the one checked here.
    if (LastPathSeparator(strSource) == std::u16string_view::npos || !IsPlainFileName(strName) ||
        strSource.find(u'\0') != std::u16string_view::npos)
        return;
    std::u16string strTarget = strPublishFolder + PrepareImagesFolder(folders, strPublishFolder, strSource);
    strTarget += strName;
    CopyFileReplacing(ToFileSystemPath(strSource), ToFileSystemPath(strTarget));
}

void CopyLinkedFilesBelow(CFolderList& folders, const std::u16string& strPublishFolder, const CMenuItem& item)
{
    CopyLinkedFile(folders, strPublishFolder, item.m_strURL.View());
    for (const CMenuItem& child : item.m_Children)
        CopyLinkedFilesBelow(folders, strPublishFolder, child);
}

}  // namespace

int32_t CopyFiles(const std::vector<CMenuItem>& items, CFolderList& folders, std::u16string_view strPublishFolder)
{
    const std::u16string strFolder = WithClosingSeparator(strPublishFolder);
    if (strFolder.empty())
        return 1;
    // The dummy name asks for the folder of script files.
    const std::u16string strScriptFolder = strFolder + PrepareImagesFolder(folders, strFolder, u"x.js");
    WriteResourceToFile(g_strClientScript, u"JS", strScriptFolder);
    for (const CMenuItem& item : items)
        CopyLinkedFilesBelow(folders, strFolder, item);
    return 1;
}

void CopyLinkedFiles(CFolderList& folders, std::u16string_view strPublishFolder, const CMenuItem& item)
{
    const std::u16string strFolder = WithClosingSeparator(strPublishFolder);
    if (!strFolder.empty())
        CopyLinkedFilesBelow(folders, strFolder, item);
}

bool WriteResourceToFile(std::u16string_view strName, std::u16string_view strType, std::u16string_view strFolder)
{
    // A name without a resource counts as success, and this is settled before the folder is looked
    // at.
    const CModuleResource* pResource = FindModuleResource(strType, strName);
    if (!pResource)
        return true;
    // No folder at all names no place to write; "/" itself is the root folder.
    if (strFolder.empty() || !IsPlainFileName(strName))
        return false;
    // "/out//" becomes "/out" and "/" becomes empty, so that adding one separator and the name
    // gives "/out/name" and "/name".
    while (!strFolder.empty() && strFolder.back() == g_chFolderSeparator)
        strFolder.remove_suffix(1);
    std::u16string strTarget(strFolder);
    strTarget.push_back(g_chFolderSeparator);
    strTarget += strName;
    return WriteFileReplacing(ToFileSystemPath(strTarget), pResource->data);
}

}  // namespace Output
