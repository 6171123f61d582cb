#include "CommandSupport.h"
#include "Commands.h"
#include "HostError.h"

namespace {

class CImportOptions {
public:
    std::string m_strProject;
    std::string m_strJson;
    std::string m_strHtml;
    std::string m_strID;
};

void ImportJson(const CImportOptions& options)
{
    CProject project = ReadProjectFile(options.m_strProject);
    CImportedMenu imported = ReadMenuJsonFile(options.m_strJson);
    // The object keeps the identifier the project gives it; the file's is for new projects.
    SaveProjectWithBlock(options.m_strProject, std::move(project), std::move(imported.m_Block),
                         SourceName(options.m_strJson));
}

}  // namespace

void AddImportCommand(CLI::App& app)
{
    auto pOptions = std::make_shared<CImportOptions>();
    CLI::App* pCommand = app.add_subcommand(
        "import", "Replace the object's menu, style and breakpoint sizes with a JSON menu's, or its items with an HTML list's");
    pCommand->add_option("PROJECT", pOptions->m_strProject, "The project file")->required();
    CLI::Option* pJson = pCommand->add_option("FILE", pOptions->m_strJson, "The JSON menu (- for standard input)");
    CLI::Option* pHtml = pCommand->add_option("--html", pOptions->m_strHtml,
                                              "An HTML page or fragment whose first <ul> list becomes the items");
    pCommand->add_option("--id", pOptions->m_strID, "With --html: the first <ul> at or inside the element of this id")
        ->needs(pHtml);
    pJson->excludes(pHtml);
    pCommand->footer("Fields a JSON menu leaves out take the values of a new object. An HTML list replaces the items\n"
                     "only; the style stays. The project is saved only when the whole file was read.");
    pCommand->callback([pOptions] {
        if (pOptions->m_strJson.empty() == pOptions->m_strHtml.empty())
            throw CLI::ValidationError("give either FILE or --html FILE");
        if (!pOptions->m_strJson.empty())
            ImportJson(*pOptions);
    });
}
