#pragma once
// What the commands of vantra share: where a project comes from, the loaded module, output.

#include "host/ExtensionModule.h"
#include "host/HostedMenu.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// PROJECT or --block FILE, exactly one of them.
class CSourceOptions {
public:
    void AddTo(CLI::App& command);
    // Raises CLI::ValidationError (wrong usage) when neither or both are given.
    void Check() const;
    const std::string& Path() const { return m_strBlock.empty() ? m_strProject : m_strBlock; }
    bool IsBlock() const { return !m_strBlock.empty(); }
    // Raises CHostError when strOutput names the project or block being read: writing it would
    // replace what the output is made from.
    void RefuseAsOutput(const std::string& strOutput) const;

private:
    std::string m_strProject;
    std::string m_strBlock;
};

// The module, loaded on first use and kept for the run: the chosen one, else DefaultModulePath().
const CExtensionModule& Module();
// Chooses the module that Module() loads (--module); it wins over VANTRA_MODULE.
void ChooseModule(const std::string& strPath);

// Loads the project or block into a new object of the module.
CHostedMenu OpenMenu(const CSourceOptions& source);

// Standard output, byte for byte.
void WriteOut(std::string_view strBytes);
void WriteOut(std::u16string_view strText);

// The text without the blanks and tabs around it.
std::string TrimBlanks(std::string_view strText);

// A whole number, with an optional sign and blanks around it; a value beyond 64 bits is held at the
// nearest limit, so that it is refused as out of range like any other. Nothing when it is no number.
std::optional<int64_t> ParseWholeNumber(std::string_view strText);

// --folder ENTRY, any number of times: entries of the host's publish-folder list, in order.
void AddFolderOption(CLI::App& command, std::vector<std::string>& folders);
// Raises CLI::ValidationError for an entry without "|" or with a folder that publishing refuses.
void CheckFolderOptions(const std::vector<std::string>& folders);
// The publish-folder list that emit and publish hand the module alike: the given entries, or else
// the project's own list, whose entries must pass the same check (CHostError naming strSource).
std::vector<std::u16string> PublishFolderList(const std::vector<std::string>& given, const CProject& project,
                                              const std::string& strSource);

// Numbers given on the command line are read alike: blanks around them do not count.
CLI::Option* AsNumber(CLI::Option* pOption);
