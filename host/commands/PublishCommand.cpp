// vantra publish: the menu as a working page in a folder, with every file the page needs.
#include "host/FileIO.h"
#include "host/HostError.h"
#include "host/HostPublishFolders.h"
#include "host/MenuDepth.h"
#include "host/PageLinks.h"
#include "host/PublishPlan.h"
#include "host/PublishedFolder.h"
#include "host/PublishedPage.h"
#include "host/ShownText.h"
#include "host/SupportCopies.h"
#include "host/commands/CommandSupport.h"
#include "host/commands/Commands.h"
#include "host/commands/PublishInto.h"
#include "platform/WideString.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Filled by the command-line parser and read in its callback. The source and the folder list serve
// both ways of publishing. m_strFolder matters to -o alone, and a non-empty m_into.m_strSite is
// what selects --into.
class CPublishOptions {
public:
    CSourceOptions m_source;
    std::string m_strFolder;
    std::vector<std::string> m_Folders;
    CPublishIntoOptions m_into;
};

// Makes no folders itself, so RunPublish has to call MakeFolderFor on the planned files first.
void WriteSupportFiles(const fs::path& folder, const std::vector<CSupportCopy>& copies)
{
    for (const CSupportCopy& copy : copies) {
        // The path within the folder comes from the link by which the page names the file. The
        // plain name stands in when the link yields no path.
        const fs::path file = LinkedPath(copy.m_strLink).value_or(fs::path(Utf16ToUtf8(copy.m_strName)));
        ReplaceFileAtomically((folder / file).string(), copy.m_Bytes);
    }
}

void WarnOfHiddenLevels(CHostedMenu& menu)
{
    // The depth is measured on the block the module stores now, not on the project as it was read.
    // A menu exactly g_nMaxShownMenuLevels deep gets no warning.
    const CDeepestItem deepest = DeepestItem(menu.StoreBlock());
    if (deepest.m_nLevels > g_nMaxShownMenuLevels)
        std::fprintf(stderr,
                     "vantra: warning: the menu nests %d levels deep, more than the %d that browsers are sure to "
                     "show; its deepest entries, such as item %d %s, may be missing from the page\n",
                     deepest.m_nLevels, g_nMaxShownMenuLevels, deepest.m_nItem,
                     QuotedText(deepest.m_strCaption).c_str());
}

void WarnOfUnpublishedFiles(const CPublishedFolder& published, const fs::path& folder)
{
    for (const CLinkedCopy* pCopy : published.Unpublished())
        std::fprintf(stderr, "vantra: warning: item %d links to the local file %s, which is not published in %s\n",
                     pCopy->m_nItem, QuotedText(pCopy->m_strLink).c_str(), ShownText(folder.string()).c_str());
}

// No file the publish writes may be the project it publishes.
void RefuseToReplaceTheSource(const CSourceOptions& source, const fs::path& folder, const CPublishPlan& plan)
{
    for (const fs::path& file : plan.m_PageFiles)
        source.RefuseAsOutput((folder / file).string());
    // An empty m_copy means that no copy is planned for that link. Joined to the folder it would
    // name the folder itself, so it is skipped here and again when folders are made.
    for (const CLinkedCopy& copy : plan.m_LinkedCopies)
        if (!copy.m_copy.empty())
            source.RefuseAsOutput((folder / copy.m_copy).string());
}

// The options, the menu, the page text and the plan are all worked out in memory before the disk
// is touched, so an error in any of them leaves the publish folder as it was.
void RunPublish(const CPublishOptions& options)
{
    CheckFolderOptions(options.m_Folders);
    CHostedMenu menu = OpenMenu(options.m_source);
    CExtensionInterface& object = menu.Object();
    std::vector<std::u16string> folders = PublishFolderList(options.m_Folders, menu.Project(), options.m_source.Path());
    // The module must know the publish folders before the support files are gathered and the page
    // is assembled, as both work from this object.
    object.SetPublishFolders(folders);
    const std::vector<CSupportCopy> copies = GatherSupportFiles(object, folders);
    const std::u16string strPage = AssemblePage(object, PageInputs(menu.Project(), copies));
    const CPublishPlan plan = PlanPublish(object, strPage);

    // Made absolute and tidied by text alone, without following links: run in /work, -o
    // out/../site gives /work/site.
    const fs::path folder = fs::absolute(fs::path(options.m_strFolder)).lexically_normal();
    RefuseToReplaceTheSource(options.m_source, folder, plan);
    // Every folder is made before anything is written, so that a failure removes what it made.
    CPublishedFolder published(folder, plan);
    for (const fs::path& file : plan.m_PageFiles)
        published.MakeFolderFor(file);
    for (const CLinkedCopy& copy : plan.m_LinkedCopies)
        if (!copy.m_copy.empty())
            published.MakeFolderFor(copy.m_copy);
    // The support files go in before index.html, so if one of them cannot be written the page that
    // needs them is not replaced.
    WriteSupportFiles(folder, copies);
    const fs::path page = folder / "index.html";
    const std::string strBytes = Utf16ToUtf8(strPage);
    ReplaceFileAtomically(page.string(), std::vector<uint8_t>(strBytes.begin(), strBytes.end()));

    // The module expects the publish folder with its trailing separator.
    std::string strFolder = folder.string();
    // A path given as site/ keeps its slash through lexically_normal, while site has none. An
    // absolute path is never empty, so back() has a character to read.
    if (strFolder.back() != '/')
        strFolder += '/';
    object.CopyFiles(Utf8ToUtf16(strFolder).c_str(), u"");
    published.CheckWritten();
    // Keep follows the check on purpose: an exception up to this point still lets the published
    // folder undo the folders it made. The warnings below come after it because they do not fail
    // the publish.
    published.Keep();
    WarnOfUnpublishedFiles(published, folder);
    WarnOfHiddenLevels(menu);
    // Only the page's path goes to standard output. The warnings go to standard error, so a script
    // can read the path.
    std::printf("%s\n", page.string().c_str());
}

}  // namespace

void AddPublishCommand(CLI::App& app)
{
    // The parser writes into these options after this function has returned, so the callback
    // shares ownership of them.
    auto pOptions = std::make_shared<CPublishOptions>();
    CLI::App* pCommand = app.add_subcommand("publish",
                                            "Publish the menu as a working page with every file it needs (-o), "
                                            "or into every page of a site of your own (--into)");
    pOptions->m_source.AddTo(*pCommand);
    CLI::Option* pFolder =
        pCommand->add_option("-o", pOptions->m_strFolder, "The publish folder; the page is index.html in it");
    // The parser rejects -o together with --into, so the callback only has to tell which one was
    // given, or that neither was.
    pFolder->excludes(AddPublishIntoOptions(*pCommand, pOptions->m_into));
    AddFolderOption(*pCommand, pOptions->m_Folders);
    pCommand->callback([pOptions] {
        if (!pOptions->m_into.m_strSite.empty())
            RunPublishInto(pOptions->m_source, pOptions->m_Folders, pOptions->m_into);
        else if (pOptions->m_strFolder.empty())
            throw CLI::ValidationError("give -o DIR or --into SITE");
        else
            RunPublish(*pOptions);
    });
}
