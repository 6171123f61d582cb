#include "CommandSupport.h"

#include "FileIO.h"
#include "HostError.h"
#include "WideString.h"

#include <cstdio>
#include <memory>

void CSourceOptions::AddTo(CLI::App& command)
{
    command.add_option("PROJECT", m_strProject, "The project file");
    command.add_option("--block", m_strBlock, "A raw settings block instead of a project (- for standard input)");
}

void CSourceOptions::Check() const
{
    if (m_strProject.empty() == m_strBlock.empty())
        throw CLI::ValidationError("give either PROJECT or --block FILE");
}

const CExtensionModule& Module()
{
    static std::unique_ptr<CExtensionModule> s_pModule;
    if (!s_pModule)
        s_pModule = std::make_unique<CExtensionModule>(CExtensionModule::DefaultPath());
    return *s_pModule;
}

CHostedMenu OpenMenu(const CSourceOptions& source)
{
    source.Check();
    return CHostedMenu(Module(), OpenProjectSource(source.Path(), source.IsBlock()), SourceName(source.Path()));
}

void SaveProjectWithBlock(const std::string& strProject, CProject project, std::vector<uint8_t> block,
                          const std::string& strSource)
{
    project.m_SettingsBlock = std::move(block);
    project.m_nBlockOffset = 0;
    CHostedMenu menu(Module(), std::move(project), strSource);
    menu.Project().m_SettingsBlock = menu.StoreBlock();
    SaveProjectFile(strProject, menu.Project());
}

std::string SourceName(const std::string& strPath)
{
    return strPath == "-" ? "standard input" : strPath;
}

CImportedMenu ReadMenuJsonFile(const std::string& strPath)
{
    std::vector<uint8_t> bytes = ReadWholeFile(strPath);
    try {
        return ImportMenuJson(bytes, NewObjectBlock(Module()));
    } catch (const CMenuJsonError& e) {
        std::string strWhere = SourceName(strPath) + ":" + std::to_string(e.m_nLine) + ":" + std::to_string(e.m_nColumn);
        if (!e.m_strPath.empty())
            strWhere += ": " + e.m_strPath;
        throw CHostError(strWhere + ": " + e.what());
    }
}

void WriteOut(std::string_view strBytes)
{
    std::fwrite(strBytes.data(), 1, strBytes.size(), stdout);
}

void WriteOut(std::u16string_view strText)
{
    WriteOut(Utf16ToUtf8(strText));
}
