#include "MenuDataSupport.h"

#include "CommandSupport.h"
#include "FileIO.h"
#include "HostError.h"

CProject ProjectWithBlock(CProject project, std::vector<uint8_t> block, const std::string& strSource)
{
    project.m_SettingsBlock = std::move(block);
    project.m_nBlockOffset = 0;
    CHostedMenu menu(Module(), std::move(project), strSource);
    menu.Project().m_SettingsBlock = menu.StoreBlock();
    return std::move(menu.Project());
}

CImportedMenu ReadMenuJsonFile(const std::string& strPath)
{
    std::vector<uint8_t> bytes = ReadWholeFile(strPath, g_nMaxMenuFileBytes, "JSON menu");
    try {
        CMenuJsonLimits limits;
        limits.m_nMaxBlockBytes = g_nMaxBlockBytes;
        return ImportMenuJson(bytes, NewObjectBlock(Module()), limits);
    } catch (const CMenuJsonError& e) {
        std::string strWhere = ShownPath(strPath) + ":" + std::to_string(e.m_nLine) + ":" + std::to_string(e.m_nColumn);
        if (!e.m_strPath.empty())
            strWhere += ": " + e.m_strPath;
        throw CHostError(strWhere + ": " + e.what());
    }
}
