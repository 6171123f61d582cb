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

std::string SourceName(const std::string& strPath)
{
    return strPath == "-" ? "standard input" : strPath;
}

void WriteOut(std::string_view strBytes)
{
    std::fwrite(strBytes.data(), 1, strBytes.size(), stdout);
}

void WriteOut(std::u16string_view strText)
{
    WriteOut(Utf16ToUtf8(strText));
}
