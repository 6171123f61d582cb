/*
 * Creates a project file with one menu object, either a new one from the module or one filled from
 * a JSON menu. With --from, the menu is read and passed through the module before
 * CreateProjectFile is called, so a bad menu fails before that, and its warnings follow the
 * finished file.
 */
#include "host/FileIO.h"
#include "host/ProjectStore.h"
#include "host/commands/CommandSupport.h"
#include "host/commands/Commands.h"
#include "host/commands/MenuDataSupport.h"

void AddNewCommand(CLI::App& app)
{
    auto strProject = std::make_shared<std::string>();
    auto strFrom = std::make_shared<std::string>();
    CLI::App* pCommand = app.add_subcommand("new", "Make a project holding one new menu object");
    pCommand
        ->add_option("PROJECT", *strProject,
                     "The project file to create; never an existing one (- for standard output)")
        ->required();
    pCommand->add_option("--from", *strFrom, "A JSON menu for the object (- for standard input); see vantra import");
    pCommand->callback([strProject, strFrom] {
        if (strFrom->empty()) {
            CHostedMenu menu(Module(), CProject());
            CreateProjectFile(*strProject, menu.Project());
            return;
        }
        CImportedMenu imported = ReadMenuJsonFile(*strFrom);
        // Must come before the block is moved into ProjectWithBlock.
        const std::vector<std::string> warnings = ScriptLinkWarnings(imported.m_Block, ShownPath(*strFrom));
        CProject project;
        // The identifier is optional in the JSON. Without it the project keeps the one a fresh
        // CProject has; import, in contrast, leaves the file's identifier aside.
        if (imported.m_nID)
            project.m_nObjectID = *imported.m_nID;
        CreateProjectFile(*strProject,
                          ProjectWithBlock(std::move(project), std::move(imported.m_Block), ShownPath(*strFrom)));
        PrintWarnings(warnings);
    });
}
