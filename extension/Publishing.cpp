// The slots and members that write the published page's files and map kinds of files to the host's
// publish sub-folders; the work is done in output/.
#include "CorvaneExtension.h"

#include "PublishFolders.h"
#include "Publishing.h"

#include <string_view>

int32_t CCorvaneExtension::CopyFiles(const char16_t* pszPublishFolder, const char16_t*)
{
    return Output::CopyFiles(m_MenuItems, m_PublishFolders,
                             pszPublishFolder ? std::u16string_view(pszPublishFolder) : std::u16string_view());
}

void CCorvaneExtension::CopyLinkedFiles(const std::u16string& strPublishFolder, const CMenuItem& item)
{
    Output::CopyLinkedFiles(m_PublishFolders, strPublishFolder, item);
}

std::u16string CCorvaneExtension::GetPublishSubFolder(const std::u16string& strName)
{
    return Output::GetPublishSubFolder(m_PublishFolders, strName);
}

std::u16string CCorvaneExtension::PrepareImagesFolder(const std::u16string& strPublishFolder,
                                                      const std::u16string& strName)
{
    return Output::PrepareImagesFolder(m_PublishFolders, strPublishFolder, strName);
}
