/*
 * Formats options and subcommands alike by handing their names and descriptions to HelpEntry, with
 * the column width set in CLI11.
 */
#include "host/commands/HelpFormatter.h"

std::string CHelpFormatter::make_option(const CLI::Option* pOption, bool bPositional) const
{
    return HelpEntry(make_option_name(pOption, bPositional) + make_option_opts(pOption), make_option_desc(pOption),
                     get_column_width());
}

std::string CHelpFormatter::make_subcommand(const CLI::App* pCommand) const
{
    return HelpEntry(pCommand->get_display_name(true), pCommand->get_description(), get_column_width());
}

std::string HelpEntry(std::string_view strName, std::string_view strDescription, size_t nColumn)
{
    std::string strEntry = "  " + std::string(strName);
    if (!strDescription.empty()) {
        // Room for two blanks is needed before the column. With nColumn 30, an entry of 28
        // characters keeps its description on the line, while one of 29 moves it to the next.
        if (strEntry.size() + 2 > nColumn)
            strEntry += "\n" + std::string(nColumn, ' ');
        else
            strEntry += std::string(nColumn - strEntry.size(), ' ');
        for (const char ch : strDescription) {
            strEntry += ch;
            if (ch == '\n')
                strEntry += std::string(nColumn, ' ');
        }
    }
    return strEntry + "\n";
}
