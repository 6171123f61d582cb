#include "CommandSupport.h"
#include "Commands.h"
#include "MenuDataSupport.h"
#include "HostError.h"

#include <sys/stat.h>

void AddNewCommand(CLI::App& app)
{
    auto strProject = std::make_shared<std::string>();
    auto strFrom = std::make_shared<std::string>();
    CLI::App* pCommand = app.add_subcommand("new", "Make a project holding one new menu object");
    pCommand->add_option("PROJECT", *strProject, "The project file to create")->required();
    pCommand->add_option("--from", *strFrom, "A JSON menu for the object (- for standard input); see vantra import");
    pCommand->callback([strProject, strFrom] {
        struct stat info {};
        if (::stat(strProject->c_str(), &info) == 0)
            throw CHostError(*strProject + ": already exists; vantra new never overwrites a project");
        if (strFrom->empty()) {
            CHostedMenu menu(Module(), CProject());
            SaveProjectFile(*strProject, menu.Project());
            return;
        }
        CImportedMenu imported = ReadMenuJsonFile(*strFrom);
        CProject project;
        if (imported.m_nID)
            project.m_nObjectID = *imported.m_nID;
        SaveProjectWithBlock(*strProject, std::move(project), std::move(imported.m_Block), SourceName(*strFrom));
    });
}
