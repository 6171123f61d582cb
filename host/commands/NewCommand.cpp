#include "CommandSupport.h"
#include "Commands.h"
#include "ProjectStore.h"

void AddNewCommand(CLI::App& app)
{
    auto strProject = std::make_shared<std::string>();
    CLI::App* pCommand = app.add_subcommand("new", "Make a project holding one new menu object");
    pCommand->add_option("PROJECT", *strProject, "The project file to create; never an existing one (- for standard output)")
        ->required();
    pCommand->callback([strProject] {
        CHostedMenu menu(Module(), CProject());
        CreateProjectFile(*strProject, menu.Project());
    });
}
