#include "CommandSupport.h"
#include "Commands.h"
#include "HostError.h"

#include <sys/stat.h>

void AddNewCommand(CLI::App& app)
{
    auto strProject = std::make_shared<std::string>();
    CLI::App* pCommand = app.add_subcommand("new", "Make a project holding one new menu object");
    pCommand->add_option("PROJECT", *strProject, "The project file to create")->required();
    pCommand->callback([strProject] {
        struct stat info {};
        if (::stat(strProject->c_str(), &info) == 0)
            throw CHostError(*strProject + ": already exists; vantra new never overwrites a project");
        CHostedMenu menu(Module(), CProject());
        SaveProjectFile(*strProject, menu.Project());
    });
}
