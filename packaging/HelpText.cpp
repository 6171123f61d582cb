/*
 * Runs the program, captures what it prints and parses that text into lists, entries and
 * paragraphs. ReadProgramHelp drives it: Output runs one call and insists on status 0, and
 * ParseHelpText cuts the result into lines, finds the usage line and sorts the blank-separated
 * blocks after it into lists and paragraphs. An entry keeps its name text unparsed, and the
 * methods of CHelpEntry take names, value, remarks and choices out of it anew at each call. Text
 * that does not fit the expected layout raises std::runtime_error.
 */
#include "packaging/HelpText.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A final line break adds no empty line, but empty lines in between are kept, as Blocks needs
// them: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(std::string_view strText)
{
    std::vector<std::string> lines;
    size_t nStart = 0;
    while (nStart < strText.size()) {
        const size_t nEnd = strText.find('\n', nStart);
        const size_t nStop = nEnd == std::string_view::npos ? strText.size() : nEnd;
        lines.emplace_back(strText.substr(nStart, nStop - nStart));
        nStart = nStop + 1;
    }
    return lines;
}

// Strips blanks only; tabs and other white space stay. Once a first non-blank is found, the search
// for the last one cannot fail.
std::string Trimmed(std::string_view strText)
{
    const size_t nFirst = strText.find_first_not_of(' ');
    if (nFirst == std::string_view::npos)
        return {};
    return std::string(strText.substr(nFirst, strText.find_last_not_of(' ') + 1 - nFirst));
}

// Exactly two blanks of indent mark an entry; the size test comes first so that the third
// character exists.
bool IsEntryLine(const std::string& strLine)
{
    return strLine.size() > 2 && strLine.compare(0, 2, "  ") == 0 && strLine[2] != ' ';
}

// Three blanks or more, so no line is both an entry and a continuation.
bool IsContinuationLine(const std::string& strLine)
{
    return strLine.size() > 3 && strLine.compare(0, 3, "   ") == 0;
}

// "Options:" or "Exit status:" over entries.
bool IsList(const std::vector<std::string>& block)
{
    // Blocks hands over no empty block and no blank line, so the heading exists and has a first
    // and a last character.
    const std::string& strHeading = block[0];
    return block.size() > 1 && strHeading[0] != ' ' && strHeading.back() == ':' && IsEntryLine(block[1]);
}

// The help parts a name from its description by two blanks at least, or puts the description below.
CHelpEntry EntryOfLine(const std::string& strLine)
{
    // The search starts at 2 to pass over the indent. In "  --add TEXT  Adds a rule" the gap is at
    // 12, so the name is the 10 characters from 2, "--add TEXT".
    const size_t nGap = strLine.find("  ", 2);
    if (nGap == std::string::npos)
        return {strLine.substr(2), {}};
    return {strLine.substr(2, nGap - 2), Trimmed(std::string_view(strLine).substr(nGap))};
}

CHelpList ReadList(const std::vector<std::string>& block)
{
    // The heading loses its colon here, so List is asked for "Options", not "Options:".
    CHelpList list{block[0].substr(0, block[0].size() - 1), {}};
    for (size_t n = 1; n < block.size(); ++n) {
        if (IsEntryLine(block[n])) {
            list.m_Entries.push_back(EntryOfLine(block[n]));
        } else if (IsContinuationLine(block[n]) && !list.m_Entries.empty()) {
            // Further lines are joined by a line break, which the manual page shows as a break. A
            // description that starts below its name gets none in front.
            std::string& strDescription = list.m_Entries.back().m_strDescription;
            strDescription += (strDescription.empty() ? "" : "\n") + Trimmed(block[n]);
        } else {
            throw std::runtime_error("a line of the list \"" + list.m_strHeading + "\" is no entry: " + block[n]);
        }
    }
    return list;
}

// Unlike a list's description, a paragraph loses its line breaks: lines are joined by single
// blanks to be filled anew.
std::string Paragraph(const std::vector<std::string>& block)
{
    std::string strText;
    for (const std::string& strLine : block)
        strText += (strText.empty() ? "" : " ") + Trimmed(strLine);
    return strText;
}

// The blank-separated blocks of lines after the usage line.
std::vector<std::vector<std::string>> Blocks(const std::vector<std::string>& lines, size_t nFirst)
{
    // Starts with one open block and opens another only when the last has lines, so several blank
    // lines in a row part two blocks just once. The open block left at the end is dropped if
    // empty.
    std::vector<std::vector<std::string>> blocks(1);
    for (size_t n = nFirst; n < lines.size(); ++n) {
        if (Trimmed(lines[n]).empty()) {
            if (!blocks.back().empty())
                blocks.emplace_back();
        } else {
            blocks.back().push_back(lines[n]);
        }
    }
    if (blocks.back().empty())
        blocks.pop_back();
    return blocks;
}

// A remark begins where the help appends one of these to an entry's name.
size_t RemarksStart(const std::string& strName)
{
    // npos is the largest size_t, so a remark that is not found never passes the comparison, and
    // the earliest one found wins whatever its place in the table.
    size_t nStart = std::string::npos;
    for (const char* pszRemark : {" REQUIRED", " Needs:", " Excludes:", " (Env:"}) {
        const size_t nAt = strName.find(pszRemark);
        if (nAt < nStart)
            nStart = nAt;
    }
    return nStart;
}

// Without a blank, find gives npos and the whole text is the names.
std::string NamesPart(const std::string& strName)
{
    return strName.substr(0, strName.find(' '));
}

// How a run ended and what it wrote to standard output; nStatus is the exit code, or 128 if the
// program did not exit by itself.
struct CRun {
    int nStatus = -1;
    std::string strOut;
};

// Only standard output goes into the pipe; error messages still appear where the caller's do.
// execv does not search PATH, so strProgram must be a path. If it cannot be started, the child
// leaves with 127, which Output reports as a failure.
CRun Run(const std::string& strProgram, std::vector<std::string> args)
{
    int aPipe[2];
    if (::pipe(aPipe) != 0)
        throw std::runtime_error("cannot make a pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(aPipe[1], 1);
        ::close(aPipe[0]);
        ::close(aPipe[1]);
        std::vector<char*> argv{const_cast<char*>(strProgram.c_str())};
        for (std::string& strArg : args)
            argv.push_back(strArg.data());
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(strProgram.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(aPipe[1]);
    // The parent has closed its write end by now; otherwise read would never see the end of the
    // output. Reading comes before waitpid because a child that fills the pipe blocks until
    // someone reads, and both would wait for each other.
    CRun run;
    std::array<char, 65536> aBuffer{};
    for (ssize_t n; (n = ::read(aPipe[0], aBuffer.data(), aBuffer.size())) > 0;)
        run.strOut.append(aBuffer.data(), static_cast<size_t>(n));
    ::close(aPipe[0]);
    int nWait = 0;
    ::waitpid(pid, &nWait, 0);
    run.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : 128;
    return run;
}

std::string Output(const std::string& strProgram, const std::vector<std::string>& args)
{
    const CRun run = Run(strProgram, args);
    if (run.nStatus != 0) {
        std::string strCall = strProgram;
        for (const std::string& strArg : args)
            strCall += " " + strArg;
        throw std::runtime_error(strCall + " ended with status " + std::to_string(run.nStatus));
    }
    return run.strOut;
}

}  // namespace

// "-o,--output TEXT" gives "-o" and "--output". Because of the <=, the result has at least one
// word, an empty one for an empty name.
std::vector<std::string> CHelpEntry::NameWords() const
{
    std::vector<std::string> words;
    const std::string strNames = NamesPart(m_strName);
    size_t nStart = 0;
    while (nStart <= strNames.size()) {
        const size_t nComma = strNames.find(',', nStart);
        const size_t nStop = nComma == std::string::npos ? strNames.size() : nComma;
        words.push_back(strNames.substr(nStart, nStop - nStart));
        nStart = nStop + 1;
    }
    return words;
}

// Remarks are cut off first, so that an option without a value is not credited with one: "--add
// TEXT Excludes: --from" gives "TEXT", while "--all REQUIRED" gives nothing.
std::string CHelpEntry::ValueText() const
{
    const std::string strPart = m_strName.substr(0, RemarksStart(m_strName));
    const size_t nBlank = strPart.find(' ');
    return nBlank == std::string::npos ? std::string() : Trimmed(std::string_view(strPart).substr(nBlank));
}

std::string CHelpEntry::Remarks() const
{
    const size_t nStart = RemarksStart(m_strName);
    return nStart == std::string::npos ? std::string() : Trimmed(std::string_view(m_strName).substr(nStart));
}

std::vector<std::string> CHelpEntry::Choices() const
{
    const std::string strValue = ValueText();
    const size_t nOpen = strValue.find(":{");
    // If ":{" is missing, this search starts at npos and finds nothing either; both results are
    // tested before use.
    const size_t nClose = strValue.find('}', nOpen);
    if (nOpen == std::string::npos || nClose == std::string::npos)
        return {};
    std::vector<std::string> choices;
    size_t nStart = nOpen + 2;
    while (nStart < nClose) {
        // The closing brace bounds the last choice, which has no comma after it. In
        // "TEXT:{css,html}" the brace is at 14: the first pass takes 6 to 9, the second 10 to 14.
        const size_t nComma = std::min(strValue.find(',', nStart), nClose);
        choices.push_back(strValue.substr(nStart, nComma - nStart));
        nStart = nComma + 1;
    }
    return choices;
}

const CHelpList& CHelpText::List(std::string_view strHeading) const
{
    // Static, so that the reference returned for an unknown heading stays valid. A reference to a
    // list that was found lives only as long as this CHelpText and its m_Lists are unchanged.
    static const CHelpList s_empty;
    for (const CHelpList& list : m_Lists)
        if (list.m_strHeading == strHeading)
            return list;
    return s_empty;
}

CHelpText ParseHelpText(std::string_view strText)
{
    const std::vector<std::string> lines = Lines(strText);
    CHelpText help;
    size_t nUsage = 0;
    while (nUsage < lines.size() && lines[nUsage].rfind("Usage: ", 0) != 0)
        help.m_strDescription += (help.m_strDescription.empty() ? "" : " ") + Trimmed(lines[nUsage++]);
    if (nUsage == lines.size())
        throw std::runtime_error("the help has no usage line");
    // 7 is the length of "Usage: ".
    help.m_strUsage = lines[nUsage].substr(7);
    for (const std::vector<std::string>& block : Blocks(lines, nUsage + 1)) {
        if (IsList(block))
            help.m_Lists.push_back(ReadList(block));
        else
            help.m_Paragraphs.push_back(Paragraph(block));
    }
    return help;
}

CProgramHelp ReadProgramHelp(const std::string& strProgram)
{
    CProgramHelp program;
    const std::string strVersion = Output(strProgram, {"--version"});
    program.m_strVersion = strVersion.substr(0, strVersion.find('\n'));
    program.m_program = ParseHelpText(Output(strProgram, {"--help"}));
    // The whole entry name is passed as one argument, so entries under "Subcommands" must be bare
    // command names. If that list is absent, List gives an empty one, the loop does nothing and
    // the test below raises the error.
    for (const CHelpEntry& command : program.m_program.List("Subcommands").m_Entries)
        program.m_Commands.push_back(
            {command.m_strName, ParseHelpText(Output(strProgram, {command.m_strName, "--help"}))});
    if (program.m_Commands.empty())
        throw std::runtime_error(strProgram + " --help lists no command");
    return program;
}
