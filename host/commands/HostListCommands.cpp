// vantra pages, folders and breakpoints: the host's own lists of a project, shown and changed.
#include "host/FileIO.h"
#include "host/HostError.h"
#include "host/HostPublishFolders.h"
#include "host/ProjectStore.h"
#include "host/ShownText.h"
#include "host/SitePagesEditing.h"
#include "host/SiteStructureImport.h"
#include "host/commands/CommandSupport.h"
#include "host/commands/Commands.h"
#include "host/commands/HostListsText.h"
#include "platform/WideString.h"

#include <climits>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

// Changes the project's host data under its lock and saves it if the pages still hold; the
// settings block is kept byte for byte.
void ChangeProject(const std::string& strProject, const std::function<void(CProject&)>& change)
{
    // The pages are checked after any change, so pages that fail the check also stop a change of
    // the folders or breakpoints. The check sits inside the callback because throwing there is
    // what refuses the change.
    ChangeProjectFile(strProject, [&](CProject& project) {
        change(project);
        if (const std::string strWhy = CheckSitePages(project.m_SitePages); !strWhy.empty())
            throw CHostError(strProject + ": " + strWhy);
    });
}

// At most one of the five changes, from m_strFrom to m_strCurrent, is set, because AddPagesCommand
// makes them exclude one another; with none set the pages are shown. Being optional, they tell an
// option given with an empty text from one not given. m_strURL and m_Bookmarks go with
// m_strAddPage alone.
class CPagesOptions {
public:
    std::string m_strProject;
    std::optional<std::string> m_strFrom;
    std::optional<std::string> m_strAddPage;
    std::optional<std::string> m_strAddFolder;
    std::optional<std::string> m_strRemove;
    std::optional<std::string> m_strCurrent;
    std::optional<std::string> m_strURL;
    std::vector<std::string> m_Bookmarks;
};

// The pages of a site-structure text; raises CHostError for a text that is no site structure at all.
CSitePages ImportSiteText(const std::string& strFile)
{
    const std::vector<uint8_t> bytes = ReadWholeFile(strFile, g_nMaxSiteBytes, "site structure");
    CSiteImport imported =
        SitePagesOfText(Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    const std::string strName = ShownText(ShownPath(strFile));
    // Thrown before RunPages opens the project for the change, so a wrong file named by mistake
    // cannot replace the pages.
    if (!imported.m_bHasSiteElement)
        throw CHostError(strName +
                         ": holds no site structure (no <site>, <folder> or <page> element); the pages "
                         "stay as they were");
    for (const std::string& strLine : imported.m_LeftOut)
        std::fprintf(stderr, "vantra: warning: %s: %s\n", strName.c_str(), ShownText(strLine).c_str());
    // The list of lines can be shorter than the count of elements left out. With a count of 25 and
    // 20 lines, the 20 are printed above and this line tells of 5 more.
    if (imported.m_nLeftOut > imported.m_LeftOut.size())
        std::fprintf(stderr, "vantra: warning: %s: %zu more elements left out\n", strName.c_str(),
                     imported.m_nLeftOut - imported.m_LeftOut.size());
    // The move is spelled out because returning a member of a local object would copy it.
    return std::move(imported.m_Pages);
}

// Answers the page being edited when the change removed it.
std::optional<std::u16string> ChangePages(CSitePages& pages, const CPagesOptions& options)
{
    if (options.m_strAddPage) {
        const std::u16string strPath = Utf8ToUtf16(*options.m_strAddPage);
        CSitePage page;
        // The default link is made from the last name of the path: "Products/Shoes" gives "Shoes".
        // Without a "/", rfind answers npos, and npos + 1 wraps to 0, so the whole path is the
        // name.
        page.m_strURL =
            options.m_strURL ? Utf8ToUtf16(*options.m_strURL) : DefaultPageURL(strPath.substr(strPath.rfind(u'/') + 1));
        for (const std::string& strBookmark : options.m_Bookmarks)
            page.m_Bookmarks.push_back(Utf8ToUtf16(strBookmark));
        AddSiteEntry(pages, strPath, std::move(page));
    } else if (options.m_strAddFolder) {
        CSitePage folder;
        // Marks the entry as a folder; it gets neither a link nor bookmarks here.
        folder.m_bFolder = true;
        AddSiteEntry(pages, Utf8ToUtf16(*options.m_strAddFolder), std::move(folder));
    } else if (options.m_strRemove) {
        // The one branch that can answer a page, since the other changes take no entry away.
        return RemoveSiteEntry(pages, Utf8ToUtf16(*options.m_strRemove));
    } else if (options.m_strCurrent) {
        MarkCurrentPage(pages, Utf8ToUtf16(*options.m_strCurrent));
    }
    return std::nullopt;
}

void RunPages(const CPagesOptions& options)
{
    // With no change asked for, the pages are read and printed without going through
    // ChangeProject, so showing them does not save the project.
    if (!options.m_strFrom && !options.m_strAddPage && !options.m_strAddFolder && !options.m_strRemove &&
        !options.m_strCurrent) {
        WriteOut(DescribeSitePages(ReadProjectFile(options.m_strProject).m_SitePages));
        return;
    }
    if (options.m_strFrom) {
        // The text is read whole before the project is locked, so that a slow pipe holds up no one.
        CSitePages pages = ImportSiteText(*options.m_strFrom);
        // The pages are moved out of the local variable, so this function can serve for one call
        // only; a second would find them already moved away.
        ChangeProject(options.m_strProject, [&](CProject& project) { project.m_SitePages = std::move(pages); });
        return;
    }
    // Kept outside the lambda so that the warning is printed after ChangeProject has returned, and
    // not for a removal that was refused or could not be saved.
    std::optional<std::u16string> strRemovedCurrent;
    ChangeProject(options.m_strProject, [&](CProject& project) {
        try {
            strRemovedCurrent = ChangePages(project.m_SitePages, options);
        } catch (const CHostError& e) {
            // Errors from ChangePages concern an entry and do not come with the project's name, so
            // it is put in front here. The page check in ChangeProject adds the name itself and
            // runs outside this try, so the name is not added twice.
            throw CHostError(options.m_strProject + ": " + e.what());
        }
    });
    if (strRemovedCurrent)
        std::fprintf(stderr,
                     "vantra: warning: %s: the page being edited, %s, is removed; no page is current now "
                     "(set one with --current)\n",
                     ShownText(options.m_strProject).c_str(), QuotedText(*strRemovedCurrent).c_str());
}

void AddPagesCommand(CLI::App& app)
{
    auto pOptions = std::make_shared<CPagesOptions>();
    CLI::App* pCommand = app.add_subcommand(
        "pages", "Show the project's site pages, which the item dialog and the page picker offer, or change them");
    pCommand->footer(
        "A PATH names an entry by the names of the folders and pages around it and its own, separated by \"/\" "
        "(\"Products/Shoes\"), without regard to letter case. One change a call; the project is saved after it.");
    pCommand->add_option("PROJECT", pOptions->m_strProject, "The project file")->required();
    // The order matters: --url and --bookmark refer to --add as changes[1] below, so a new option
    // belongs after it.
    std::vector<CLI::Option*> changes = {
        pCommand->add_option("--from", pOptions->m_strFrom,
                             "Replace all pages by those of a site-structure text, UTF-8 (- for standard input)"),
        pCommand->add_option("--add", pOptions->m_strAddPage, "Add a page as the last entry inside PATH's parent"),
        pCommand->add_option("--add-folder", pOptions->m_strAddFolder, "Add a folder the same way"),
        pCommand->add_option("--remove", pOptions->m_strRemove, "Remove the entry with everything inside it"),
        pCommand->add_option("--current", pOptions->m_strCurrent, "Make this page the one being edited"),
    };
    // Pairs up all the changes, so an option added to the list is covered as well. An option must
    // skip itself, because CLI11 throws when one is told to exclude itself.
    for (CLI::Option* pChange : changes)
        for (CLI::Option* pOther : changes)
            if (pOther != pChange)
                pChange->excludes(pOther);
    // Without --add this is a usage error, so a link meant for another change is not silently
    // dropped.
    pCommand->add_option("--url", pOptions->m_strURL, "With --add: the page's link (default ./NAME.html)")
        ->needs(changes[1]);
    pCommand->add_option("--bookmark", pOptions->m_Bookmarks, "With --add: a bookmark of the page, in order")
        ->needs(changes[1]);
    pCommand->callback([pOptions] { RunPages(*pOptions); });
}

// An empty m_Set has two meanings, told apart by m_bClear: store an empty list when it is set,
// show the current list when it is not.
class CFoldersOptions {
public:
    std::string m_strProject;
    std::vector<std::string> m_Set;
    bool m_bClear = false;
};

std::vector<std::u16string> CheckedFolderEntries(const std::vector<std::string>& entries)
{
    // Throws at the first bad entry, so the caller gets the whole list or nothing.
    CheckFolderOptions(entries);
    std::vector<std::u16string> folders;
    for (const std::string& strEntry : entries)
        folders.push_back(Utf8ToUtf16(strEntry));
    return folders;
}

void AddFoldersCommand(CLI::App& app)
{
    auto pOptions = std::make_shared<CFoldersOptions>();
    CLI::App* pCommand = app.add_subcommand(
        "folders", "Show the project's publish-folder list, or replace it: files of a kind go into a sub-folder");
    pCommand->add_option("PROJECT", pOptions->m_strProject, "The project file")->required();
    CLI::Option* pSet = pCommand->add_option("--set", pOptions->m_Set,
                                             "The new list, in order: entries such as pdf|files (a later entry wins)");
    pCommand->add_flag("--clear", pOptions->m_bClear, "Empty the list")->excludes(pSet);
    pCommand->callback([pOptions] {
        if (pOptions->m_Set.empty() && !pOptions->m_bClear) {
            WriteOut(DescribePublishFolders(ReadProjectFile(pOptions->m_strProject).m_PublishFolders));
            return;
        }
        // Checked before the project is opened for the change. With --clear, m_Set is empty
        // because the two exclude each other, so the same steps store an empty list.
        std::vector<std::u16string> folders = CheckedFolderEntries(pOptions->m_Set);
        ChangeProject(pOptions->m_strProject, [&](CProject& project) { project.m_PublishFolders = folders; });
    });
}

// As with the folders, an empty m_Set with neither flag set means that the layouts are shown. The
// flags and m_Set exclude one another.
class CBreakpointsOptions {
public:
    std::string m_strProject;
    std::vector<int32_t> m_Set;
    bool m_bClear = false;
    bool m_bReset = false;
};

void AddBreakpointsCommand(CLI::App& app)
{
    auto pOptions = std::make_shared<CBreakpointsOptions>();
    CLI::App* pCommand =
        app.add_subcommand("breakpoints",
                           "Show the project's layouts, or replace its breakpoints: one font-size rule each");
    pCommand->footer(
        "Layout 0 is the desktop; breakpoint N (from 1) applies up to its width. The menu keeps a font size per "
        "number (vantra edit --breakpoint N), so a changed list keeps the sizes by number, not by width.");
    pCommand->add_option("PROJECT", pOptions->m_strProject, "The project file")->required();
    // The range is applied to each width by itself, so a 0 or a negative width is refused while
    // parsing, before the project is touched.
    CLI::Option* pSet = pCommand->add_option("--set", pOptions->m_Set, "The breakpoint widths in pixels, in order")
                            ->check(CLI::Range(1, INT32_MAX));
    CLI::Option* pClear = pCommand->add_flag("--clear", pOptions->m_bClear, "No breakpoints: the desktop layout only");
    CLI::Option* pReset = pCommand->add_flag("--reset", pOptions->m_bReset, "Those of a new project: 768 and 480");
    // excludes() returns the option it was called on, so both calls here belong to --set. CLI11
    // records an exclusion on both sides, so with the next line all three pairs are covered.
    pSet->excludes(pClear)->excludes(pReset);
    pClear->excludes(pReset);
    pCommand->callback([pOptions] {
        if (pOptions->m_Set.empty() && !pOptions->m_bClear && !pOptions->m_bReset) {
            WriteOut(DescribeLayouts(ReadProjectFile(pOptions->m_strProject).m_BreakpointWidths));
            return;
        }
        // --clear needs no case of its own: m_Set is empty then, which stands for the desktop
        // layout alone.
        const std::vector<int32_t> widths = pOptions->m_bReset ? CProject::DefaultBreakpointWidths() : pOptions->m_Set;
        ChangeProject(pOptions->m_strProject, [&](CProject& project) { project.m_BreakpointWidths = widths; });
    });
}

}  // namespace

void AddHostListCommands(CLI::App& app)
{
    // CLI11 keeps subcommands in the order they are added, so this order is also the one in the
    // program's help.
    AddPagesCommand(app);
    AddFoldersCommand(app);
    AddBreakpointsCommand(app);
}
