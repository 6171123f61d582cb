/*
 * Builds the text of a bash script from the parsed help: fixed helper functions, then a function
 * for each command, then the _vantra function that bash calls. At completion time _vantra finds
 * the command among the words typed and hands over to that command's function, which tries an
 * option's value, then option names, then positionals. The generated functions share cur, prev,
 * words, cword and command_at, which are locals of _vantra and reach the functions it calls
 * through bash's dynamic scoping. They therefore work only when called from _vantra.
 */
#include "packaging/BashCompletion.h"

#include <stdexcept>
#include <utility>

namespace {

// Copied into the script as it stands. Example for _vantra_position: with $1 " --block:1 " and the
// words "vantra emit --block 3 css", command_at is 1, so the loop meets --block at 2, cuts rest to
// "1 " and adds 1 to i. The loop's own step then lands on css, which counts as position 0 once the
// cursor is past it. "--block=3" holds its value in the same word, so nothing more is skipped.
constexpr const char* g_szHelpers = R"(_vantra_words()
{
    COMPREPLY=($(compgen -W "$1" -- "$cur"))
}

# Which positional argument the current word is, from 0 after the command; options and their values
# do not count. $1 names the options that take values with their number of values: " --block:1 ".
_vantra_position()
{
    local i n=0 rest
    for ((i = command_at + 1; i < cword; i++)); do
        if [[ ${words[i]} == -?* ]]; then
            if [[ ${words[i]} != *=* && $1 == *" ${words[i]}:"* ]]; then
                rest=${1#*" ${words[i]}:"}
                ((i += ${rest%% *}))
            fi
        else
            ((n++))
        fi
    done
    echo "$n"
}

)";

// Inside single quotes bash expands nothing, but a single quote cannot be written there at all, so
// such a word stops the build instead of breaking the script.
std::string Quoted(const std::string& strWords)
{
    if (strWords.find('\'') != std::string::npos)
        throw std::runtime_error("a word of the help holds a quote: " + strWords);
    return "'" + strWords + "'";
}

// The separator goes in only once there is text before it, so an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& words, const char* pszSeparator)
{
    std::string strOut;
    for (const std::string& strWord : words)
        strOut += (strOut.empty() ? "" : pszSeparator) + strWord;
    return strOut;
}

// Compares only the beginning, so "INT x 2" is a number as well.
bool IsNumber(const std::string& strValue)
{
    for (const char* pszType : {"INT", "UINT", "FLOAT", "NUMBER"})
        if (strValue.rfind(pszType, 0) == 0)
            return true;
    return false;
}

// How many values an option takes each time: CLI11 writes "TEXT x 2" for two.
int ValueCount(const CHelpEntry& entry)
{
    const std::string strValue = entry.ValueText();
    const size_t nTimes = strValue.find(" x ");
    // The 3 is the length of " x ": in "TEXT x 2" it is found at 4 and the number read from 7.
    // std::stoi throws if no number follows.
    return nTimes == std::string::npos ? 1 : std::stoi(strValue.substr(nTimes + 3));
}

// The arguments whose names say what they take: a project file, a site's folder.
constexpr std::pair<const char*, const char*> g_aNamedValues[] = {
    {"PROJECT", "_filedir vproj"},
    {"SITE", "_filedir -d"},
    {"--into", "_filedir -d"},
};

// Completes one value: a choice's values, nothing for a number, what the argument's name says, or
// any file.
std::string ValueCompletion(const CHelpEntry& entry)
{
    // Choices are tested before the number types, because a value such as "INT:{1,2}" passes
    // IsNumber too and would lose its list.
    if (const std::vector<std::string> choices = entry.Choices(); !choices.empty())
        return "_vantra_words " + Quoted(Joined(choices, " "));
    // ":" is bash's command that does nothing; it fills the case branch and offers no words.
    if (IsNumber(entry.ValueText()))
        return ":";
    // The table is matched against the names, not the value text: a positional is found by its own
    // name, an option by any of its spellings.
    for (const auto& [pszName, pszCompletion] : g_aNamedValues)
        for (const std::string& strName : entry.NameWords())
            if (strName == pszName)
                return pszCompletion;
    return "_filedir";
}

// Each spelling becomes a word of its own, so "-o,--output" offers both.
std::vector<std::string> OptionWords(const CHelpList& options)
{
    std::vector<std::string> words;
    for (const CHelpEntry& entry : options.m_Entries)
        for (const std::string& strName : entry.NameWords())
            words.push_back(strName);
    return words;
}

// The value of the option before the current word; strIndent begins each line.
std::string OptionValueCases(const CHelpList& options, const std::string& strIndent)
{
    // An entry "-o,--output TEXT" gives the line "-o|--output) _filedir; return ;;". The return
    // keeps the word from being completed again as an option or a positional by the code after the
    // case.
    std::string strOut;
    for (const CHelpEntry& entry : options.m_Entries)
        if (entry.TakesValue())
            strOut +=
                strIndent + "    " + Joined(entry.NameWords(), "|") + ") " + ValueCompletion(entry) + "; return ;;\n";
    return strOut.empty() ? std::string() : strIndent + "case $prev in\n" + strOut + strIndent + "esac\n";
}

// The blanks around each item are part of the format: _vantra_position looks for a blank, the name
// and a colon, and cuts the count at the next blank. "-b,--block INT" gives " -b:1 --block:1 ".
std::string ValuedOptions(const CHelpList& options)
{
    std::string strOut = " ";
    for (const CHelpEntry& entry : options.m_Entries)
        if (entry.TakesValue())
            for (const std::string& strName : entry.NameWords())
                strOut += strName + ":" + std::to_string(ValueCount(entry)) + " ";
    return strOut;
}

std::string PositionalCases(const CHelpList& positionals)
{
    std::string strOut;
    for (size_t n = 0; n < positionals.m_Entries.size(); ++n) {
        const CHelpEntry& entry = positionals.m_Entries[n];
        // Only the last positional may take all further positions, since "*" would match before
        // any case written after it. With two positionals, the second repeating, the labels are
        // "0" and "1|*".
        const bool bRepeats =
            entry.ValueText().find("...") != std::string::npos && n + 1 == positionals.m_Entries.size();
        strOut += "        " + std::to_string(n) + (bRepeats ? "|*" : "") + ") " + ValueCompletion(entry) + " ;;\n";
    }
    return strOut;
}

// The order of the generated parts matters: a word after an option that takes a value is that
// value, even when it begins with a dash, so the value cases come before the test for option
// names.
std::string CommandFunction(const CCommandHelp& command)
{
    const CHelpList& options = command.m_help.List("Options");
    const CHelpList& positionals = command.m_help.List("Positionals");
    std::string strOut = "_vantra_command_" + command.m_strName + "()\n{\n";
    strOut += OptionValueCases(options, "    ");
    strOut += "    if [[ $cur == -* ]]; then\n        _vantra_words " + Quoted(Joined(OptionWords(options), " ")) +
              "\n        return\n    fi\n";
    if (!positionals.m_Entries.empty())
        strOut += "    case $(_vantra_position " + Quoted(ValuedOptions(options)) + ") in\n" +
                  PositionalCases(positionals) + "    esac\n";
    return strOut + "}\n\n";
}

// The function names here must be spelled as CommandFunction defines them.
std::string CommandCases(const CProgramHelp& help)
{
    std::string strOut;
    for (const CCommandHelp& command : help.m_Commands)
        strOut += "        " + command.m_strName + ") _vantra_command_" + command.m_strName + " ;;\n";
    return strOut;
}

// Finding the command skips the program's own options and their values.
std::string ProgramFunction(const CProgramHelp& help)
{
    const CHelpList& options = help.m_program.List("Options");
    std::vector<std::string> commands;
    for (const CCommandHelp& command : help.m_Commands)
        commands.push_back(command.m_strName);
    std::string strSkips;
    for (const CHelpEntry& entry : options.m_Entries)
        if (entry.TakesValue())
            strSkips += "            " + Joined(entry.NameWords(), "|") +
                        ") ((i += " + std::to_string(ValueCount(entry)) + ")) ;;\n";
    // With -s, _init_completion parts "--output=x" into prev and cur, so the value cases serve
    // both spellings; it sets split, which is why that is declared local too.
    std::string strOut = "_vantra()\n{\n    local cur prev words cword split\n    _init_completion -s || return\n\n";
    // The skips stand before "-*)" because bash takes the first case that matches. The loop ends
    // before cword, so the word being typed is never taken for the command; command_at stays 0 if
    // there is none, as word 0 is the program itself.
    strOut += "    local i command_at=0\n    for ((i = 1; i < cword; i++)); do\n        case ${words[i]} in\n" +
              strSkips + "            -*) ;;\n            *) command_at=$i; break ;;\n        esac\n    done\n";
    strOut += "    if ((command_at == 0)); then\n" + OptionValueCases(options, "        ") +
              "        if [[ $cur == -* ]]; then\n            _vantra_words " +
              Quoted(Joined(OptionWords(options), " ")) + "\n        else\n            _vantra_words " +
              Quoted(Joined(commands, " ")) + "\n        fi\n        return\n    fi\n";
    strOut += "    case ${words[command_at]} in\n" + CommandCases(help) + "    esac\n}\n";
    return strOut;
}

}  // namespace

// The version stands in a one-line bash comment, so it must hold no line break; ReadProgramHelp
// cuts it at the first one.
std::string BashCompletion(const CProgramHelp& help)
{
    std::string strOut = "# bash completion for vantra, made by the build from the help of " + help.m_strVersion +
                         "; edit the help, not this\n\n";
    strOut += g_szHelpers;
    for (const CCommandHelp& command : help.m_Commands)
        strOut += CommandFunction(command);
    strOut += ProgramFunction(help);
    return strOut + "\ncomplete -F _vantra vantra\n";
}
