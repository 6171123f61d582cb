/*
 * Registers a subcommand that loads a project or raw block through the module and writes the
 * settings block stored from it, after refusing an output that is the input itself.
 */
#include "host/FileIO.h"
#include "host/commands/CommandSupport.h"
#include "host/commands/Commands.h"

void AddBlockCommand(CLI::App& app)
{
    // Shared with the callback, which runs after this function has returned.
    auto pSource = std::make_shared<CSourceOptions>();
    auto strOutput = std::make_shared<std::string>();
    CLI::App* pCommand = app.add_subcommand("block", "Write the object's settings block as the module stores it");
    pSource->AddTo(*pCommand);
    pCommand->add_option("-o,--output", *strOutput, "The file to write (- for standard output)")->required();
    pCommand->callback([pSource, strOutput] {
        pSource->RefuseAsOutput(*strOutput);
        CHostedMenu menu = OpenMenu(*pSource);
        WriteOutputFile(*strOutput, menu.StoreBlock());
    });
}
