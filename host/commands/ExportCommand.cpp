/*
 * Loads a project or block into the module, stores it as a settings block again and turns that
 * block into JSON, for the named file or else for standard output.
 */
#include "host/FileIO.h"
#include "host/ShownText.h"
#include "host/commands/CommandSupport.h"
#include "host/commands/Commands.h"
#include "host/commands/MenuDataSupport.h"
#include "host/menudata/MenuJson.h"

#include <cstdio>

void AddExportCommand(CLI::App& app)
{
    auto pSource = std::make_shared<CSourceOptions>();
    auto strOutput = std::make_shared<std::string>();
    CLI::App* pCommand = app.add_subcommand("export", "Write the menu object as JSON: items, style, breakpoint sizes");
    pSource->AddTo(*pCommand);
    pCommand->add_option("-o,--output", *strOutput, "The file to write (standard output when not given)");
    pCommand->footer(
        "The form is described by menu.schema.json (in docs of the source, share/vantra of an "
        "installation); vantra import reads it back.");
    pCommand->callback([pSource, strOutput] {
        pSource->RefuseAsOutput(*strOutput);
        CHostedMenu menu = OpenMenu(*pSource);
        std::vector<std::string> warnings;
        const std::string strJson = ExportMenuJson(menu.StoreBlock(), warnings);
        // Warnings do not stop the export, and they go to standard error so that JSON sent down a
        // pipe stays readable.
        for (const std::string& strWarning : warnings)
            std::fprintf(stderr, "vantra: warning: %s\n", ShownText(strWarning).c_str());
        if (strOutput->empty())
            WriteOut(strJson);
        else
            WriteOutputFile(*strOutput, std::vector<uint8_t>(strJson.begin(), strJson.end()));
    });
}
