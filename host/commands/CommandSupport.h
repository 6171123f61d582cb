#pragma once
// What the commands of vantra share: where a project comes from, the loaded module, output.

#include "ExtensionModule.h"
#include "HostedMenu.h"

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

// PROJECT or --block FILE, exactly one of them.
class CSourceOptions {
public:
    void AddTo(CLI::App& command);
    // Raises CLI::ValidationError (wrong usage) when neither or both are given.
    void Check() const;
    const std::string& Path() const { return m_strBlock.empty() ? m_strProject : m_strBlock; }
    bool IsBlock() const { return !m_strBlock.empty(); }

private:
    std::string m_strProject;
    std::string m_strBlock;
};

// How messages name a file given on the command line: "-" is standard input.
std::string SourceName(const std::string& strPath);

// The module, loaded on first use and kept for the run.
const CExtensionModule& Module();

// Loads the project or block into a new object of the module.
CHostedMenu OpenMenu(const CSourceOptions& source);

// Standard output, byte for byte.
void WriteOut(std::string_view strBytes);
void WriteOut(std::u16string_view strText);
