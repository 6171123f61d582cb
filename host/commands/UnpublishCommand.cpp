// vantra unpublish SITE: takes out of every page of a site what publish --into wrote there, and the
// support folder once no page holds a menu any more.
#include "host/commands/Commands.h"

#include "host/HostError.h"
#include "host/ShownText.h"
#include "host/siteinto/MenuMarkers.h"
#include "host/siteinto/PageLayout.h"
#include "host/siteinto/PageSplice.h"
#include "host/siteinto/SiteFolderPages.h"
#include "host/siteinto/SiteLock.h"
#include "host/siteinto/SitePageFile.h"
#include "host/siteinto/SupportFolder.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

class CUnpublishOptions {
public:
    std::string m_strSite;
    // Empty stands for the menus of every identifier.
    std::string m_strID;
    // The same default as in CPublishIntoOptions. They must stay equal, or an unpublish without
    // --assets would look for the support files in another folder than the one publish used.
    std::string m_strAssets = "vantra";
    bool m_bDryRun = false;
};

void Show(const fs::path& relative, const std::string& strState)
{
    std::printf("%s: %s\n", ShownText(relative.string()).c_str(), strState.c_str());
}

// Handles the pages one after another on a single thread, so it prints directly and needs no lock.
// What it gathers over all pages decides whether the support folder may go and whether the command
// fails.
class CUnpublishRun {
public:
    CUnpublishRun(const CUnpublishOptions& options, fs::path site) : m_Options(options), m_site(std::move(site)) {}

    void Page(const fs::path& relative);
    bool MenusRemain() const { return m_bMenusRemain; }
    size_t Refused() const { return m_nRefused; }
    size_t Pages() const { return m_nPages; }

private:
    void Refuse(const fs::path& relative, const std::string& strWhy)
    {
        ++m_nRefused;
        m_bMenusRemain = true;  // what it holds is not known; its support files stay
        // Keeps the lines for earlier pages ahead of this error when both streams go to one place.
        std::fflush(stdout);
        std::fprintf(stderr, "vantra: %s: left alone: %s\n", ShownText(relative.string()).c_str(),
                     ShownText(strWhy).c_str());
    }

    const CUnpublishOptions& m_Options;
    fs::path m_site;
    // Only ever goes from false to true. One page that keeps a menu, or may keep one, is enough to
    // hold back the removal of the support folder.
    bool m_bMenusRemain = false;
    size_t m_nRefused = 0;
    size_t m_nPages = 0;
};

void CUnpublishRun::Page(const fs::path& relative)
{
    // Counted before any early return, so the total in the final message covers pages that needed
    // no change too.
    ++m_nPages;
    CSitePageFile page;
    std::string strWhy;
    const EPageRead eRead = ReadSitePage(m_site, relative, page, strWhy);
    if (eRead == EPageRead::LinkInside)
        return;
    if (eRead == EPageRead::Refused)
        return Refuse(relative, strWhy);
    // A page that names no marker at all is passed over without reading it as HTML.
    if (FindMarkerTexts(page.m_strBytes).empty())
        return;
    if (const std::optional<std::string> strInvalid = InvalidBytesProblem(page.m_strBytes, page.m_eEncoding))
        return Refuse(relative, *strInvalid);
    CPageLayout layout;
    // The default selector serves here because only the markers of the layout are used. Where a
    // menu would be placed does not matter when taking one out.
    if (const std::optional<std::string> strProblem =
            ReadPageLayout(ParsablePageText(page.m_strBytes, page.m_eEncoding), CPlaceSelector(), layout))
        return Refuse(relative, "cannot read it as HTML: " + *strProblem);
    std::vector<CMarkedPiece> pieces;
    if (const std::optional<CMarkerError> error = PairMarkers(layout.m_Markers, pieces))
        return Refuse(relative, "the marker " +
                                    (error->m_marker.m_bBegin ? BeginMarker(error->m_marker.m_strID)
                                                              : EndMarker(error->m_marker.m_strID)) +
                                    " " + error->m_strWhat);
    const std::vector<CMarkedPiece> removed = m_Options.m_strID.empty() ? pieces : PiecesOf(pieces, m_Options.m_strID);
    // With --id, pieces of other menus stay behind: of four pieces on a page, two of the named
    // menu are removed, the sizes differ, and the support files are still needed. Without --id the
    // two lists are equal.
    m_bMenusRemain = m_bMenusRemain || removed.size() != pieces.size();
    if (removed.empty())
        return;
    // Comes before the dry-run exit, so a dry run also reports pages that could not be written.
    if (const std::optional<std::string> strUnwritable = UnwritableProblem(page)) {
        m_bMenusRemain = true;
        return Refuse(relative, *strUnwritable);
    }
    if (m_Options.m_bDryRun)
        return Show(relative, "would be written");
    // Only the paired pieces are cut from the bytes as read, and the page is not rebuilt from its
    // parsed form.
    if (const std::optional<std::string> strFailed = WriteSitePage(page, RemovePieces(page.m_strBytes, removed))) {
        m_bMenusRemain = true;
        return Refuse(relative, *strFailed);
    }
    Show(relative, "written");
}

void RunUnpublish(const CUnpublishOptions& options)
{
    // Checked before anything else, since this path names the folder that may be removed at the
    // end.
    if (const std::optional<std::string> strProblem = SupportFolderProblem(options.m_strAssets))
        throw CLI::ValidationError("--assets", *strProblem);
    const fs::path site = fs::absolute(fs::path(options.m_strSite)).lexically_normal();
    std::error_code error;
    if (!fs::is_directory(site, error))
        throw CHostError(options.m_strSite + ": no such site folder");
    // Held to the end of the function, so it covers the removal of the support folder as well as
    // the pages.
    const CSiteLock lock(site);
    const fs::path assets = fs::path(options.m_strAssets).lexically_normal();
    CUnpublishRun run(options, site);
    // The empty list means no page globs. The whole site has to be looked at, as a menu on a page
    // passed over would lose its support files.
    for (const fs::path& page : ListSitePages(site, assets, {}))
        run.Page(page);
    // Decided only after the last page. A site where no page holds a menu any more passes too, so
    // a later run can still remove a support folder that an earlier one had to keep. A dry run
    // does not list these files.
    if (!run.MenusRemain() && !options.m_bDryRun)
        for (const fs::path& file : RemoveSupportFolder(site, assets))
            Show(file, "removed");
    // Writes out the page lines before the error below is reported.
    std::fflush(stdout);
    if (run.Refused() != 0)
        throw CHostError(std::to_string(run.Refused()) + " of " + std::to_string(run.Pages()) + " pages of " +
                         ShownText(options.m_strSite) + " were left alone; see above");
}

}  // namespace

void AddUnpublishCommand(CLI::App& app)
{
    // Shared with the callback, because parsing fills the options after this function has
    // returned.
    auto pOptions = std::make_shared<CUnpublishOptions>();
    CLI::App* pCommand = app.add_subcommand("unpublish", "Take out of a site's pages what publish --into wrote there");
    pCommand->add_option("SITE", pOptions->m_strSite, "The site folder")->required();
    pCommand->add_option("--id", pOptions->m_strID, "Only the menu of this identifier, such as VantraMenu1");
    pCommand->add_option("--assets", pOptions->m_strAssets,
                         "The site's folder of support files that publish --into used (default vantra); it goes "
                         "when no page holds a menu any more");
    pCommand->add_flag("--dry-run", pOptions->m_bDryRun, "List the pages that would change, and write nothing");
    pCommand->callback([pOptions] { RunUnpublish(*pOptions); });
}
