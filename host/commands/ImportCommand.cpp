/*
 * Replaces the menu of a project's object from a JSON menu, or its items from an HTML list. Both
 * ways read and parse the source first and change the project afterwards, in the callback given to
 * ChangeProjectFile, so a source that cannot be parsed raises its error before that call. Both
 * pass the finished settings block through ProjectWithBlock and print their warnings last.
 */
#include "host/FileIO.h"
#include "host/HostError.h"
#include "host/ProjectStore.h"
#include "host/ShownText.h"
#include "host/commands/CommandSupport.h"
#include "host/commands/Commands.h"
#include "host/commands/MenuDataSupport.h"
#include "host/menudata/HtmlMenu.h"
#include "model/BlockBuilder.h"
#include "model/SettingsBlock.h"

#include <cstdio>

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
    // The whole file is read before the project is locked, so that a slow pipe holds up no one.
    CImportedMenu imported = ReadMenuJsonFile(options.m_strJson);
    // Collected here because the callback below moves the block away.
    const std::vector<std::string> warnings = ScriptLinkWarnings(imported.m_Block, ShownPath(options.m_strJson));
    ChangeProjectFile(options.m_strProject, [&](CProject& project) {
        // The object keeps the identifier the project gives it; the file's is for new projects.
        project = ProjectWithBlock(std::move(project), std::move(imported.m_Block), ShownPath(options.m_strJson));
    });
    // Reached only when the change went through; if it throws, the user sees the error without
    // these warnings.
    PrintWarnings(warnings);
}

// FILE:LINE:COLUMN, or FILE alone for a line of 0.
std::string PlaceIn(const std::string& strSource, uint32_t nLine, uint32_t nColumn)
{
    return nLine ? strSource + ":" + std::to_string(nLine) + ":" + std::to_string(nColumn) : strSource;
}

void ImportHtml(const CImportOptions& options)
{
    const std::vector<uint8_t> page = ReadWholeFile(options.m_strHtml, g_nMaxMenuFileBytes, "HTML page");
    const std::string strSource = ShownPath(options.m_strHtml);
    CBlockBuilder writer(page.size());
    std::vector<CHtmlMenuWarning> warnings;
    try {
        // An empty --id counts as none given.
        const std::optional<std::string> strID =
            options.m_strID.empty() ? std::nullopt : std::optional<std::string>(options.m_strID);
        // The view borrows the bytes of page without copying them, so page has to outlive this
        // call. The items end up in writer, and the return value holds the warnings alone.
        warnings =
            ReadHtmlMenu(std::string_view(reinterpret_cast<const char*>(page.data()), page.size()), strID, writer);
    } catch (const CHtmlMenuError& e) {
        // The parser's error carries a line and a column but not the file, whose name is added
        // here.
        throw CHostError(PlaceIn(strSource, e.m_nLine, e.m_nColumn) + ": " + e.what());
    }
    ChangeProjectFile(options.m_strProject, [&](CProject& project) {
        // The list brings items only: the object keeps its style and breakpoint sizes.
        CHostedMenu current(Module(), std::move(project), ShownPath(options.m_strProject));
        // The settings come from the block that the loaded object stores. They are read while
        // current still holds the project, which the next statement moves out. Until that
        // statement assigns it anew, the parameter project is moved-from and must not be read.
        const CBlockSettings settings = ReadSettingsBlock(current.StoreBlock());
        project = ProjectWithBlock(std::move(current.Project()), writer.Finish(settings), strSource);
    });
    for (const CHtmlMenuWarning& warning : warnings)
        std::fprintf(stderr, "vantra: warning: %s: %s\n",
                     PlaceIn(strSource, warning.m_nLine, warning.m_nColumn).c_str(),
                     ShownText(warning.m_strWhat).c_str());
}

}  // namespace

void AddImportCommand(CLI::App& app)
{
    // Shared with the callback, since CLI11 fills the options and runs the callback after this
    // function has returned.
    auto pOptions = std::make_shared<CImportOptions>();
    CLI::App* pCommand = app.add_subcommand(
        "import",
        "Replace the object's menu, style and breakpoint sizes with a JSON menu's, or its items with an HTML list's");
    pCommand->add_option("PROJECT", pOptions->m_strProject, "The project file")->required();
    CLI::Option* pJson = pCommand->add_option("FILE", pOptions->m_strJson, "The JSON menu (- for standard input)");
    CLI::Option* pHtml = pCommand->add_option("--html", pOptions->m_strHtml,
                                              "An HTML page or fragment whose first <ul> list becomes the items");
    pCommand->add_option("--id", pOptions->m_strID, "With --html: the first <ul> at or inside the element of this id")
        ->needs(pHtml);
    pJson->excludes(pHtml);
    pCommand->footer(
        "Fields a JSON menu leaves out take the values of a new object. An HTML list replaces the items\n"
        "only; the style stays. The project is saved only when the whole file was read.");
    pCommand->callback([pOptions] {
        // The two tests are equal when both names are empty or both are filled. The excludes above
        // already refuses both together, so this catches a command with neither, and one whose
        // only source is an empty string.
        if (pOptions->m_strJson.empty() == pOptions->m_strHtml.empty())
            throw CLI::ValidationError("give either FILE or --html FILE");
        if (!pOptions->m_strJson.empty())
            ImportJson(*pOptions);
        else
            ImportHtml(*pOptions);
    });
}
