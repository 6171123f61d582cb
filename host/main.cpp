// vantra: the host substitute. Loads the module exactly as the site builder does and works on projects.
#include "Commands.h"
#include "HostError.h"

#include "Archive.h"

#include <cstdio>

int main(int argc, char** argv)
{
    CLI::App app("vantra: keeps Vantra Menu projects and publishes them, through the module alone", "vantra");
    app.require_subcommand(1);
    app.fallthrough(false);
    AddNewCommand(app);
    AddShowCommand(app);
    AddBlockCommand(app);
    AddEmitCommand(app);
    AddLinksCommand(app);
    AddPreviewCommand(app);
    AddSiteCommand(app);
    AddPublishCommand(app);
    AddHostListCommands(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int nStatus = app.exit(e);
        return nStatus == 0 ? 0 : 2;
    } catch (const CHostError& e) {
        std::fprintf(stderr, "vantra: %s\n", e.what());
        return 1;
    } catch (const CArchiveException& e) {
        std::fprintf(stderr, "vantra: %s\n", e.what());
        return 1;
    }
    return 0;
}
