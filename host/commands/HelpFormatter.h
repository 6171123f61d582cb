#pragma once
// vantra's help layout: CLI11's, except that a name and its description are always parted by at
// least two blanks or a line break. The manual page and the shell completion are made from this
// text, and read an entry's name as what comes before that gap.

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

class CHelpFormatter : public CLI::Formatter {
public:
    std::string make_option(const CLI::Option* pOption, bool bPositional) const override;
    std::string make_subcommand(const CLI::App* pCommand) const override;
};

// One entry of a help list: two blanks, the name, the description from the given column on (on the
// next line when the name reaches it); a description's own line breaks stay in that column.
std::string HelpEntry(std::string_view strName, std::string_view strDescription, size_t nColumn);
