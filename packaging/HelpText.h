#pragma once
// vantra's help as it prints it, read back into its parts: the manual page and the shell completion
// are made from it, so that they say what the program says.

#include <string>
#include <string_view>
#include <vector>

// One entry of a help list: an option, a positional, a command, or a line of the closing lists.
struct CHelpEntry {
    // As the help shows it before the gap: "--add TEXT Excludes: --from".
    std::string m_strName;
    std::string m_strDescription;

    // The option names ("-o", "--output") or the positional's name ("PROJECT").
    std::vector<std::string> NameWords() const;
    // What follows the names and precedes the remarks: "TEXT", "INT", "TEXT:{css,html}", "TEXT ...".
    std::string ValueText() const;
    // "REQUIRED", "Needs: --add", "Excludes: --from", in the help's order.
    std::string Remarks() const;
    bool IsOption() const { return !m_strName.empty() && m_strName[0] == '-'; }
    bool TakesValue() const { return !ValueText().empty(); }
    // The values of a choice, "TEXT:{css,html}": css and html; nothing for a free value.
    std::vector<std::string> Choices() const;
};

struct CHelpList {
    std::string m_strHeading;  // "Options", "Exit status"
    std::vector<CHelpEntry> m_Entries;
};

struct CHelpText {
    std::string m_strDescription;
    std::string m_strUsage;  // "vantra emit [OPTIONS] WHAT [PROJECT]"
    std::vector<CHelpList> m_Lists;
    std::vector<std::string> m_Paragraphs;  // the free text of the closing part, one paragraph each

    // The list of that heading, or an empty one.
    const CHelpList& List(std::string_view strHeading) const;
};

// Raises std::runtime_error when the text has no usage line.
CHelpText ParseHelpText(std::string_view strText);

// One command with its help, in the order of the program's list.
struct CCommandHelp {
    std::string m_strName;
    CHelpText m_help;
};

struct CProgramHelp {
    std::string m_strVersion;  // "vantra 0.1.0"
    CHelpText m_program;
    std::vector<CCommandHelp> m_Commands;
};

// Runs the program for its --version, --help and every command's --help; raises std::runtime_error
// when one of them fails.
CProgramHelp ReadProgramHelp(const std::string& strProgram);
