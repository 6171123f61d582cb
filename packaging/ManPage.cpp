/*
 * Renders the parsed help as roff source with the man macros: title, name, synopsis, description,
 * options, one subsection per command and the closing lists. Entries flow through Entry, which
 * puts a tag made by EntryTag or Bold over the description and remarks. Escaped turns plain help
 * text into roff, and Bold and Italic call it themselves, so they must be given plain text, not
 * text already escaped. The functions return whole lines for ManPage to append, because a roff
 * request counts only at the start of a line.
 */
#include "packaging/ManPage.h"

#include <algorithm>
#include <cctype>

namespace {

// The help's closing lists that become sections of their own, in the order of a manual page.
constexpr const char* g_aSectionLists[] = {"Exit status", "Environment", "Files"};

// A dash here begins an option rather than joining two words: at the start of the text, or after a
// blank, an opening bracket, a quote, a comma or a bar, as in "[--add|--from]".
bool BeginsWord(const std::string& strText, size_t n)
{
    return n == 0 || strText[n - 1] == ' ' || strText[n - 1] == '(' || strText[n - 1] == '[' || strText[n - 1] == '"' ||
           strText[n - 1] == ',' || strText[n - 1] == '|';
}

// Text as roff prints it: backslashes kept, an option's dashes as minus signs (a hyphen inside a word
// such as "double-click" stays one), and no line taken for a request.
std::string Escaped(const std::string& strText)
{
    std::string strOut;
    for (size_t n = 0; n < strText.size(); ++n) {
        const char ch = strText[n];
        // In "--add" the first dash begins a word and the second follows a dash, so both become
        // "\-".
        if (ch == '\\')
            strOut += "\\e";
        else if (ch == '-' && (BeginsWord(strText, n) || (n > 0 && strText[n - 1] == '-')))
            strOut += "\\-";
        else
            strOut += ch;
    }
    // A dot or an apostrophe at the start of a line marks a request; "\&" prints nothing but moves
    // it from the first place. Only the start of the text is tested, so text with line breaks must
    // go through Lines, which escapes each line by itself.
    if (!strOut.empty() && (strOut[0] == '.' || strOut[0] == '\''))
        strOut.insert(0, "\\&");
    return strOut;
}

// Ends with the roman font, not the one before, so bold and italic cannot be nested.
std::string Bold(const std::string& strText)
{
    return "\\fB" + Escaped(strText) + "\\fR";
}

std::string Italic(const std::string& strText)
{
    return "\\fI" + Escaped(strText) + "\\fR";
}

std::string Upper(std::string strText)
{
    // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char.
    for (char& ch : strText)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return strText;
}

// A description's own line breaks stay breaks.
std::string Lines(const std::string& strText)
{
    std::string strOut;
    size_t nStart = 0;
    while (nStart <= strText.size()) {
        // The min turns npos into the end of the text, so the last line needs no case of its own.
        // "a\nb" becomes the lines "a", ".br" and "b".
        const size_t nEnd = std::min(strText.find('\n', nStart), strText.size());
        strOut += (nStart == 0 ? "" : ".br\n") + Escaped(strText.substr(nStart, nEnd - nStart)) + "\n";
        nStart = nEnd + 1;
    }
    return strOut;
}

// "-o,--output TEXT" becomes a bold "-o", a comma, a bold "--output" and an italic "TEXT"; a
// positional's name is italic.
std::string EntryTag(const CHelpEntry& entry)
{
    std::string strNames;
    for (const std::string& strWord : entry.NameWords())
        strNames += (strNames.empty() ? "" : ", ") + (entry.IsOption() ? Bold(strWord) : Italic(strWord));
    const std::string strValue = entry.ValueText();
    return strNames + (strValue.empty() ? "" : " " + Italic(strValue));
}

// .TP takes the next line as the tag and indents what follows, so strTag must be a single line.
std::string Entry(const std::string& strTag, const CHelpEntry& entry)
{
    std::string strOut = ".TP\n" + strTag + "\n" + Lines(entry.m_strDescription);
    if (const std::string strRemarks = entry.Remarks(); !strRemarks.empty())
        strOut += ".br\n" + Italic(strRemarks) + "\n";
    return strOut;
}

// Options and positionals; every command's -h,--help is told once, among the program's options.
std::string Arguments(const CHelpList& list, bool bWithHelpOption)
{
    std::string strOut;
    // The name is compared as a whole, so the entry is left out only when spelled exactly
    // "-h,--help" with nothing after it.
    for (const CHelpEntry& entry : list.m_Entries)
        if (bWithHelpOption || entry.m_strName != "-h,--help")
            strOut += Entry(EntryTag(entry), entry);
    return strOut;
}

// The name is set in bold as it stands, not split into names and a value as EntryTag does.
std::string ClosingList(const CHelpList& list)
{
    std::string strOut;
    for (const CHelpEntry& entry : list.m_Entries)
        strOut += Entry(Bold(entry.m_strName), entry);
    return strOut;
}

std::string Paragraphs(const std::vector<std::string>& paragraphs)
{
    std::string strOut;
    for (const std::string& strParagraph : paragraphs)
        strOut += ".PP\n" + Escaped(strParagraph) + "\n";
    return strOut;
}

std::string Synopsis(const CProgramHelp& help)
{
    // .nf turns filling off, so each usage stays on a line of its own until .fi.
    std::string strOut = ".SH SYNOPSIS\n.nf\n";
    strOut += Bold("vantra") + " " +
              Escaped(help.m_program.m_strUsage.substr(help.m_program.m_strUsage.find(' ') + 1)) + "\n";
    for (const CCommandHelp& command : help.m_Commands) {
        const std::string& strUsage = command.m_help.m_strUsage;
        // Finds the second blank, after the program and the command, which are printed in bold
        // instead. In "vantra emit [OPTIONS] WHAT" the blanks are at 6 and 11, so the rest is
        // "[OPTIONS] WHAT"; a usage of two words has no second blank and prints only the bold
        // part.
        const size_t nAfterName = strUsage.find(' ', strUsage.find(' ') + 1);
        strOut += Bold("vantra " + command.m_strName) +
                  (nAfterName == std::string::npos ? "" : " " + Escaped(strUsage.substr(nAfterName + 1))) + "\n";
    }
    return strOut + ".fi\n";
}

std::string Command(const CCommandHelp& command)
{
    const CHelpText& help = command.m_help;
    std::string strOut =
        ".SS " + command.m_strName + "\n" + Bold(help.m_strUsage) + "\n.PP\n" + Escaped(help.m_strDescription) + "\n";
    // Lists a command does not have come back empty and add nothing.
    strOut += Arguments(help.List("Positionals"), false);
    strOut += Arguments(help.List("Options"), false);
    return strOut + Paragraphs(help.m_Paragraphs);
}

}  // namespace

std::string ManPage(const CProgramHelp& help)
{
    const CHelpText& program = help.m_program;
    std::string strSummary = program.m_strDescription;
    // The NAME line writes the program's name itself, so the 8 characters of "vantra: " are
    // dropped to keep it from standing there twice.
    if (strSummary.rfind("vantra: ", 0) == 0)
        strSummary.erase(0, 8);
    std::string strOut =
        ".\\\" Made by the build from the help of " + help.m_strVersion + "; edit the help, not this.\n";
    // The arguments are title, section, date, source and manual name; the date is left empty.
    strOut += ".TH VANTRA 1 \"\" \"" + help.m_strVersion + "\" \"User Commands\"\n";
    // Options and file names read best unbroken and unstretched.
    strOut += ".nh\n.ad l\n";
    // Tools such as whatis read this line and expect the form name, "\-", summary.
    strOut += ".SH NAME\nvantra \\- " + Escaped(strSummary) + "\n";
    strOut += Synopsis(help);
    strOut += ".SH DESCRIPTION\n" + Paragraphs(program.m_Paragraphs);
    strOut += ".SH OPTIONS\n" + Arguments(program.List("Options"), true);
    strOut += ".SH COMMANDS\n";
    for (const CCommandHelp& command : help.m_Commands)
        strOut += Command(command);
    // List compares headings exactly, so the table holds the help's own spelling and Upper changes
    // only the title: "Exit status" becomes "EXIT STATUS". A further closing list reaches the page
    // only when its heading is added to the table.
    for (const char* pszList : g_aSectionLists)
        strOut += ".SH " + Upper(pszList) + "\n" + ClosingList(program.List(pszList));
    return strOut;
}
