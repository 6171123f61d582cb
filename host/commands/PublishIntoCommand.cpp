// vantra publish --into SITE: the menu written into every page of a site that marks its place, with
// each page's links made right for it, and the support files once in one folder of the site.
#include "host/commands/PublishInto.h"

#include "host/FileIO.h"
#include "host/HostError.h"
#include "host/PageLinks.h"
#include "host/PublishPlan.h"
#include "host/ShownText.h"
#include "host/SupportCopies.h"
#include "host/siteinto/MenuPieces.h"
#include "host/siteinto/PageLayout.h"
#include "host/siteinto/PageSplice.h"
#include "host/siteinto/SiteFolderPages.h"
#include "host/siteinto/SiteLinks.h"
#include "host/siteinto/SiteLock.h"
#include "host/siteinto/SitePageFile.h"
#include "host/siteinto/SupportFolder.h"
#include "platform/WideString.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A folder of the system's temporary folder into which the module writes its files, so that only
// those that differ reach the site.
class CStagingFolder {
public:
    // An unset or empty TMPDIR falls back to /tmp. With TMPDIR=/var/tmp the template is
    // /var/tmp/vantra-into-XXXXXX.
    CStagingFolder()
    {
        const char* pszTemporary = std::getenv("TMPDIR");
        std::string strTemplate =
            std::string(pszTemporary && *pszTemporary ? pszTemporary : "/tmp") + "/vantra-into-XXXXXX";
        // mkdtemp puts the name it chose over the six X characters in place, so m_path can be set
        // only after the call.
        if (!::mkdtemp(strTemplate.data()))
            throw CHostError(strTemplate + ": cannot make a temporary folder");
        m_path = strTemplate;
    }
    ~CStagingFolder()
    {
        // The overload with an error code is used because a destructor must not throw. A folder
        // that cannot be removed is left behind without a word.
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    // Two copies would share one folder, and the first to go would delete it under the other.
    CStagingFolder(const CStagingFolder&) = delete;
    CStagingFolder& operator=(const CStagingFolder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// What one page came to: lines for standard output and for errors.
class CPageOutcome {
public:
    std::string m_strOut;
    std::string m_strErr;
    bool m_bRefused = false;

    void Show(const fs::path& relative, const std::string& strState)
    {
        m_strOut += ShownText(relative.string()) + ": " + strState + "\n";
    }
    // Marks the page as refused, which makes the whole command fail in the end. A page merely
    // shown as left alone does not count towards that.
    void Refuse(const fs::path& relative, const std::string& strWhy)
    {
        m_bRefused = true;
        m_strErr += "vantra: " + ShownText(relative.string()) + ": left alone: " + ShownText(strWhy) + "\n";
    }
};

// The pages are read, parsed and written by a few threads at once: the parser and the disk's flushes
// take most of a run, and they overlap well. The module is asked for pieces by one thread at a time.
class CIntoRun {
public:
    // The options, menu, selector and support folder are held by reference and must outlive the
    // run. The site path and the identifier are its own.
    CIntoRun(const CPublishIntoOptions& options, fs::path site, CSiteMenu& menu, const CPlaceSelector& selector,
             std::string strID, CSupportFolder& support)
        : m_Options(options),
          m_site(std::move(site)),
          m_Menu(menu),
          m_Selector(selector),
          m_strID(std::move(strID)),
          m_Support(support)
    {
    }

    // Works through the pages and prints what became of each, in their order; answers how many were
    // refused. A support folder that cannot be written stops the run (CHostError).
    size_t Run(const std::vector<fs::path>& pages);

private:
    void Page(const fs::path& relative, CPageOutcome& outcome);
    const CPieceTexts& PiecesFor(size_t nDepth, EPageEncoding eEncoding, std::string_view strLineEnd);
    // The support files go in before the first page that needs them; they are listed first.
    void NeedSupport();
    void Work(const std::vector<fs::path>& pages, std::vector<CPageOutcome>& outcomes);

    const CPublishIntoOptions& m_Options;
    fs::path m_site;
    CSiteMenu& m_Menu;
    const CPlaceSelector& m_Selector;
    std::string m_strID;
    CSupportFolder& m_Support;

    // Guards the menu, the support state and m_pFailure while the threads work. The two atomics
    // below are used without it, and Run reads the rest only after joining the threads.
    std::mutex m_Mutex;
    bool m_bSupportWritten = false;
    CPageOutcome m_SupportOutcome;
    // The first failure that stops the run. It is kept here because an exception cannot leave a
    // thread by itself, and Run throws it again on the calling thread.
    std::exception_ptr m_pFailure;
    std::atomic<size_t> m_nNext{0};
    std::atomic<bool> m_bStop{false};
};

// The lock ends with this call but the caller goes on using the reference, so the texts that
// CSiteMenu returned must stay in place while other threads ask for theirs.
const CPieceTexts& CIntoRun::PiecesFor(size_t nDepth, EPageEncoding eEncoding, std::string_view strLineEnd)
{
    const std::lock_guard lock(m_Mutex);
    return m_Menu.PiecesFor(nDepth, eEncoding, strLineEnd);
}

void CIntoRun::NeedSupport()
{
    // Held for the whole write, so a second page that needs the support files waits until they are
    // there rather than going ahead of them.
    const std::lock_guard lock(m_Mutex);
    // Checked before the flag, which is set even when the write fails. Otherwise later pages would
    // take a failed write for a finished one.
    if (m_pFailure)
        std::rethrow_exception(m_pFailure);
    if (m_bSupportWritten)
        return;
    m_bSupportWritten = true;
    try {
        // In a dry run Write is told so, and the files it returns are listed as those that would
        // be written.
        for (const fs::path& file : m_Support.Write(m_Options.m_bDryRun))
            m_SupportOutcome.Show(file, m_Options.m_bDryRun ? "would be written" : "written");
    } catch (...) {
        m_pFailure = std::current_exception();
        throw;
    }
}

size_t LineOf(std::string_view strPage, size_t nOffset)
{
    size_t nLine = 1;
    for (size_t n = 0; n < nOffset && n < strPage.size(); ++n)
        nLine += strPage[n] == '\n' ? 1 : 0;
    return nLine;
}

// Takes one page from reading to writing. Each early return leaves the page untouched and records
// one line for it, while an exception is caught in Work and stops the run. It may run on several
// threads at once, so shared state is reached only through PiecesFor and NeedSupport.
void CIntoRun::Page(const fs::path& relative, CPageOutcome& outcome)
{
    CSitePageFile page;
    std::string strWhy;
    const EPageRead eRead = ReadSitePage(m_site, relative, page, strWhy);
    if (eRead == EPageRead::LinkInside)
        return outcome.Show(relative, "left alone: " + strWhy);
    if (eRead == EPageRead::Refused)
        return outcome.Refuse(relative, strWhy);

    // The pieces depend only on the page's depth, encoding and line ends, not on its name, so
    // pages alike in all three get the same texts.
    const CPieceTexts& texts = PiecesFor(PageDepth(relative), page.m_eEncoding, LineEndOf(page.m_strBytes));
    // A page that already holds these exact pieces skips the parser altogether. It still needs the
    // support files, which may have changed or gone since the page was written.
    if (IsAsWritten(page.m_strBytes, m_strID, texts)) {
        NeedSupport();
        return outcome.Show(relative, "unchanged");
    }
    if (const std::optional<std::string> strInvalid = InvalidBytesProblem(page.m_strBytes, page.m_eEncoding))
        return outcome.Refuse(relative, *strInvalid);
    // The offsets in the layout are applied to m_strBytes below, by LineOf and SpliceMenu, so the
    // text given to the parser must keep the positions of the raw bytes.
    CPageLayout layout;
    if (const std::optional<std::string> strProblem =
            ReadPageLayout(ParsablePageText(page.m_strBytes, page.m_eEncoding), m_Selector, layout))
        return outcome.Refuse(relative, "cannot read it as HTML: " + *strProblem);
    std::vector<CMarkedPiece> pieces;
    if (const std::optional<CMarkerError> error = PairMarkers(layout.m_Markers, pieces))
        return outcome.Refuse(relative, "the marker at line " +
                                            std::to_string(LineOf(page.m_strBytes, error->m_marker.m_nStart)) + " " +
                                            error->m_strWhat);
    // Menus with other identifiers may stand in the same page. Only the pieces of this one are
    // handed to the splice.
    const std::vector<CMarkedPiece> own = PiecesOf(pieces, m_strID);
    // Neither an earlier menu nor a marked place: the page does not ask for a menu, so this is
    // reported but not refused. An earlier menu is enough by itself, even if the place is no
    // longer found.
    if (own.empty() && !layout.m_bHasPlace)
        return outcome.Show(relative, "left alone: " + m_Selector.Missing());
    std::string strProblem;
    const std::optional<CSplicedPage> spliced =
        SpliceMenu(page.m_strBytes, page.m_eEncoding, layout, own, m_strID, texts, strProblem);
    if (!spliced)
        return outcome.Refuse(relative, strProblem + " (line " +
                                            std::to_string(LineOf(page.m_strBytes, layout.m_nPlaceTagStart)) + ")");
    // Comes after the last check of the content, so pages without a place do not cause support
    // files to be written, and before the page itself, so that it does not link to files that are
    // not there yet.
    NeedSupport();
    if (spliced->m_strPage == page.m_strBytes)
        return outcome.Show(relative, "unchanged");
    // Tested ahead of the dry-run exit, so that a dry run reports the same obstacle as a real one.
    if (const std::optional<std::string> strUnwritable = UnwritableProblem(page))
        return outcome.Refuse(relative, *strUnwritable);
    const std::string strReplaced = spliced->m_bReplacedPlace ? ", replacing what its place held" : "";
    if (m_Options.m_bDryRun)
        return outcome.Show(relative, "would be written" + strReplaced);
    if (const std::optional<std::string> strFailed = WriteSitePage(page, spliced->m_strPage))
        return outcome.Refuse(relative, *strFailed);
    outcome.Show(relative, "written" + strReplaced);
}

void CIntoRun::Work(const std::vector<fs::path>& pages, std::vector<CPageOutcome>& outcomes)
{
    // The shared counter hands each index to one thread only, so outcomes[n] needs no lock. After
    // a failure no new page is started, but pages already begun on other threads are finished.
    for (size_t n = m_nNext++; n < pages.size() && !m_bStop; n = m_nNext++) {
        try {
            Page(pages[n], outcomes[n]);
        } catch (...) {
            // Set before waiting for the lock, so the other threads stop early. A failure from
            // NeedSupport is already stored by then and is not overwritten.
            m_bStop = true;
            const std::lock_guard lock(m_Mutex);
            if (!m_pFailure)
                m_pFailure = std::current_exception();
        }
    }
}

size_t CIntoRun::Run(const std::vector<fs::path>& pages)
{
    std::vector<CPageOutcome> outcomes(pages.size());
    // hardware_concurrency may answer 0 when it cannot tell, hence the lower bound of 1.
    const size_t nThreads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: with four threads allowed and two pages,
    // one extra thread is started. An empty list starts none.
    for (size_t n = 1; n < std::min(nThreads, pages.size()); ++n)
        threads.emplace_back([&] { Work(pages, outcomes); });
    Work(pages, outcomes);
    for (std::thread& thread : threads)
        thread.join();
    size_t nRefused = 0;
    std::fputs(m_SupportOutcome.m_strOut.c_str(), stdout);
    for (const CPageOutcome& outcome : outcomes) {
        std::fputs(outcome.m_strOut.c_str(), stdout);
        if (!outcome.m_strErr.empty()) {
            // Standard output is flushed before each error, so that the two streams keep the page
            // order when they share a terminal.
            std::fflush(stdout);
            std::fputs(outcome.m_strErr.c_str(), stderr);
        }
        nRefused += outcome.m_bRefused ? 1 : 0;
    }
    std::fflush(stdout);
    // Thrown only after the printing, so the user still learns which pages were written before the
    // run stopped.
    if (m_pFailure)
        std::rethrow_exception(m_pFailure);
    return nRefused;
}

// The files the module writes at publish time (its script, copies of linked local files), relative to
// the support folder.
std::map<fs::path, std::vector<uint8_t>> ModuleFiles(CExtensionInterface& object)
{
    // Removed on return, so the files are read into memory here. Their paths relative to this
    // folder become the keys that CopyLinks looks up.
    const CStagingFolder staging;
    object.CopyFiles(Utf8ToUtf16(staging.Path().string() + "/").c_str(), u"");
    std::map<fs::path, std::vector<uint8_t>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(staging.Path()))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(staging.Path())] =
                ReadWholeFile(entry.path().string(), g_nMaxBlockBytes * 4, "linked file");
    return files;
}

// For each item, the link from the support folder to the copy of its local file.
std::vector<std::optional<std::u16string>> CopyLinks(const CPublishPlan& plan, int32_t nCount,
                                                     const std::map<fs::path, std::vector<uint8_t>>& files,
                                                     const fs::path& support)
{
    // One entry for each item, indexed by item number, so m_nItem has to lie below nCount. Items
    // without a copied file keep an empty entry.
    std::vector<std::optional<std::u16string>> links(static_cast<size_t>(nCount));
    for (const CLinkedCopy& copy : plan.m_LinkedCopies) {
        if (copy.m_copy.empty())
            continue;
        // The link is set even when the file could not be copied. That case is only a warning and
        // does not stop the publish.
        links[static_cast<size_t>(copy.m_nItem)] = PathAsLink(Utf8ToUtf16(copy.m_copy.generic_string()));
        if (!files.contains(copy.m_copy))
            std::fprintf(stderr,
                         "vantra: warning: item %d links to the local file %s, which cannot be read and is not "
                         "copied into %s\n",
                         copy.m_nItem, QuotedText(copy.m_strLink).c_str(), ShownText(support.string()).c_str());
    }
    return links;
}

fs::path SiteFolder(const std::string& strSite)
{
    const fs::path site = fs::absolute(fs::path(strSite)).lexically_normal();
    std::error_code error;
    // With the error code, a path that is missing or cannot be examined counts as no folder
    // instead of throwing a filesystem error.
    if (!fs::is_directory(site, error))
        throw CHostError(strSite + ": no such site folder");
    return site;
}

}  // namespace

CLI::Option* AddPublishIntoOptions(CLI::App& command, CPublishIntoOptions& options)
{
    // The options below need this one, so the parser rejects --at, --page, --assets or --dry-run
    // without --into.
    CLI::Option* pInto =
        command.add_option("--into", options.m_strSite,
                           "A site folder: the menu goes into each of its HTML pages that marks its place");
    command
        .add_option("--at", options.m_strAt,
                    "With --into: the menu's place is the first element this names, #ID, .CLASS or NAME, instead of "
                    "the one marked data-vantra-menu")
        ->needs(pInto);
    command
        .add_option("--page", options.m_Pages,
                    "With --into: only the pages that match this glob, relative to the site (* ? [..] and ** for "
                    "any folders); may be given more than once")
        ->needs(pInto);
    command
        .add_option("--assets", options.m_strAssets,
                    "With --into: the site's folder for the support files (default vantra)")
        ->needs(pInto);
    command
        .add_flag("--dry-run", options.m_bDryRun,
                  "With --into: list what would change, page by page, and write nothing")
        ->needs(pInto);
    return pInto;
}

// Checks the options first, then prepares the menu and its plan, and only then locks the site and
// touches it. The objects that CIntoRun refers to are locals declared before it, so they outlive
// it.
void RunPublishInto(const CSourceOptions& source, const std::vector<std::string>& folders,
                    const CPublishIntoOptions& options)
{
    CheckFolderOptions(folders);
    std::string strProblem;
    // Without --at the default selector is used and cannot fail. An empty optional therefore means
    // that the --at text was rejected, with the reason in strProblem.
    const std::optional<CPlaceSelector> selector =
        options.m_strAt.empty() ? CPlaceSelector() : CPlaceSelector::Parse(options.m_strAt, strProblem);
    if (!selector)
        throw CLI::ValidationError("--at", strProblem);
    if (const std::optional<std::string> strFolderProblem = SupportFolderProblem(options.m_strAssets))
        throw CLI::ValidationError("--assets", *strFolderProblem);
    const fs::path site = SiteFolder(options.m_strSite);

    CHostedMenu hosted = OpenMenu(source);
    CExtensionInterface& object = hosted.Object();
    std::vector<std::u16string> list = PublishFolderList(folders, hosted.Project(), source.Path());
    object.SetPublishFolders(list);
    const std::vector<CSupportCopy> copies = GatherSupportFiles(object, list);
    const CPageInputs inputs = PageInputs(hosted.Project(), copies);
    // The clashes of a publish into the support folder are those of any publish.
    const CPublishPlan plan = PlanPublish(object, AssemblePage(object, inputs));

    // Held until the function returns, so it covers listing the pages as well as writing them.
    const CSiteLock lock(site);
    const fs::path assets = fs::path(options.m_strAssets).lexically_normal();
    CSupportFolder support(site, assets);
    const std::map<fs::path, std::vector<uint8_t>> files = ModuleFiles(object);
    for (const auto& [file, bytes] : files)
        support.Add(file, bytes);
    // The same choice of path as in a plain publish: from the link where it gives one, otherwise
    // the file's name.
    for (const CSupportCopy& copy : copies)
        support.Add(LinkedPath(copy.m_strLink).value_or(fs::path(Utf16ToUtf8(copy.m_strName))), copy.m_Bytes);

    const std::string strID = ObjectName(hosted.Project());
    CSiteMenu menu(object, inputs, PathAsLink(Utf8ToUtf16(assets.generic_string())) + u"/",
                   CopyLinks(plan, object.GetURLCount(), files, site / assets));
    CIntoRun run(options, site, menu, *selector, strID, support);
    const std::vector<fs::path> pages = ListSitePages(site, assets, options.m_Pages);
    // An empty list is only a warning. Run then starts no page, so nothing asks for the support
    // files and the command still succeeds.
    if (pages.empty())
        std::fprintf(stderr, "vantra: warning: %s holds no HTML page%s\n", ShownText(options.m_strSite).c_str(),
                     options.m_Pages.empty() ? "" : " that the --page globs name");
    // The pages that could be handled are already written by now. The error makes the command fail
    // and gives the count, as in 2 of 10 pages.
    if (const size_t nRefused = run.Run(pages))
        throw CHostError(std::to_string(nRefused) + " of " + std::to_string(pages.size()) + " pages of " +
                         ShownText(options.m_strSite) + " were left alone; see above");
}
