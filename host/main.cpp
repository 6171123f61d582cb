// vantra: the host substitute. Loads the module exactly as the site builder does and works on projects.
#include "host/FileIO.h"
#include "host/HostError.h"
#include "host/ShownText.h"
#include "host/commands/Commands.h"
#include "host/commands/HelpFormatter.h"

#include "boundary/Archive.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <memory>
#include <new>
#include <string>

namespace {

// The empty filter makes CLI11 return all registered subcommands; a call without any argument
// would return only those already parsed, which is none before app.parse has run.
std::string CommandNames(const CLI::App& app)
{
    std::string strNames;
    for (const CLI::App* pCommand : app.get_subcommands({}))
        strNames += (strNames.empty() ? "" : ", ") + pCommand->get_name();
    return strNames;
}

// An empty word or one that starts with a dash is not judged here, so options such as --help go on
// to the parser.
bool IsUnknownCommand(const CLI::App& app, const std::string& strWord)
{
    if (strWord.empty() || strWord[0] == '-')
        return false;
    for (const CLI::App* pCommand : app.get_subcommands({}))
        if (pCommand->get_name() == strWord)
            return false;
    return true;
}

// Each line shown escaped, the line ends kept.
std::string ShownLines(const std::string& strText)
{
    std::string strShown;
    for (size_t nStart = 0; nStart < strText.size();) {
        // The last line may have no line end: find then gives npos, which is clamped to the size.
        // "a\nb" gives "a", a line end and "b", and nothing is added after "b".
        const size_t nEnd = std::min(strText.find('\n', nStart), strText.size());
        strShown += ShownText(std::string_view(strText).substr(nStart, nEnd - nStart));
        if (nEnd < strText.size())
            strShown += '\n';
        nStart = nEnd + 1;
    }
    return strShown;
}

int Fail(int nStatus, const std::string& strMessage)
{
    std::fprintf(stderr, "vantra: %s\n", ShownText(strMessage).c_str());
    return nStatus;
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app("vantra: keeps Vantra Menu projects and publishes them, through the module alone", "vantra");
    app.require_subcommand(1);
    app.fallthrough(false);
    app.formatter(std::make_shared<CHelpFormatter>());
    AddProgramOptions(app);
    AddNewCommand(app);
    AddShowCommand(app);
    AddBlockCommand(app);
    AddEmitCommand(app);
    AddLinksCommand(app);
    AddPreviewCommand(app);
    AddSiteCommand(app);
    AddPublishCommand(app);
    AddUnpublishCommand(app);
    AddExportCommand(app);
    AddImportCommand(app);
    AddLanguageCommand(app);
    AddEditCommand(app);
    AddHostListCommands(app);
    AddProgramFooter(app);
    // Tested before the parse so that the answer can list the commands. Only the first argument is
    // looked at.
    if (argc > 1 && IsUnknownCommand(app, argv[1]))
        return Fail(2, "unknown command \"" + std::string(argv[1]) + "\"; the commands are " + CommandNames(app));
    // This has to come before app.parse: nothing follows the parse but the return, so the commands
    // do their work inside it.
    InstallInterruptCleanup();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help goes out as it is; a message about the command line quotes what was typed, which may
        // hold control characters.
        std::ostringstream message;
        // CLI11 also reports a request for help as a ParseError, with exit code 0. Its other codes
        // are all turned into 2, the status for a wrong command line; failures during the work
        // give 1.
        const int nStatus = app.exit(e, std::cout, message);
        std::fputs(ShownLines(message.str()).c_str(), stderr);
        return nStatus == 0 ? 0 : 2;
    } catch (const CUsageError& e) {
        return Fail(2, e.what());
    } catch (const CHostError& e) {
        return Fail(1, e.what());
    } catch (const CArchiveException& e) {
        return Fail(1, e.what());
    } catch (const std::length_error&) {
        // Standard containers throw length_error instead of bad_alloc when the size asked for is
        // beyond what they can ever hold.
        return Fail(1, "not enough memory for this input");
    } catch (const std::bad_alloc&) {
        return Fail(1, "not enough memory for this input");
    }
    return 0;
}
