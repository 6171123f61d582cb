// vantra publish --into SITE: the menu written into every page of a site that marks its place, with
// each page's links made right for it, and the support files once in one folder of the site.
#include "PublishInto.h"

#include "FileIO.h"
#include "HostError.h"
#include "MenuPieces.h"
#include "PageLayout.h"
#include "PageLinks.h"
#include "PageSplice.h"
#include "PublishPlan.h"
#include "ShownText.h"
#include "SiteLinks.h"
#include "SiteLock.h"
#include "SitePageFile.h"
#include "SiteFolderPages.h"
#include "SupportCopies.h"
#include "SupportFolder.h"
#include "WideString.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// A folder of the system's temporary folder into which the module writes its files, so that only
// those that differ reach the site.
class CStagingFolder {
public:
    CStagingFolder()
    {
        const char* pszTemporary = std::getenv("TMPDIR");
        std::string strTemplate = std::string(pszTemporary && *pszTemporary ? pszTemporary : "/tmp") + "/vantra-into-XXXXXX";
        if (!::mkdtemp(strTemplate.data()))
            throw CHostError(strTemplate + ": cannot make a temporary folder");
        m_path = strTemplate;
    }
    ~CStagingFolder()
    {
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    CStagingFolder(const CStagingFolder&) = delete;
    CStagingFolder& operator=(const CStagingFolder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

class CIntoRun {
public:
    CIntoRun(const CPublishIntoOptions& options, const fs::path& site) : m_Options(options), m_site(site) {}

    void Page(CSiteMenu& menu, const CPlaceSelector& selector, const std::string& strID, const fs::path& relative);
    // The support files go in before the first page that needs them.
    void NeedSupport(CSupportFolder& support);
    void Refuse(const fs::path& relative, const std::string& strWhy);
    void Show(const fs::path& relative, const std::string& strState) const;
    size_t Refused() const { return m_nRefused; }
    size_t Pages() const { return m_nPages; }

    CSupportFolder* m_pSupport = nullptr;

private:
    const CPublishIntoOptions& m_Options;
    fs::path m_site;
    bool m_bSupportWritten = false;
    size_t m_nRefused = 0;
    size_t m_nPages = 0;
};

void CIntoRun::Show(const fs::path& relative, const std::string& strState) const
{
    std::printf("%s: %s\n", ShownText(relative.string()).c_str(), strState.c_str());
}

void CIntoRun::Refuse(const fs::path& relative, const std::string& strWhy)
{
    ++m_nRefused;
    std::fflush(stdout);
    std::fprintf(stderr, "vantra: %s: left alone: %s\n", ShownText(relative.string()).c_str(), ShownText(strWhy).c_str());
}

void CIntoRun::NeedSupport(CSupportFolder& support)
{
    if (m_bSupportWritten)
        return;
    m_bSupportWritten = true;
    for (const fs::path& file : support.Write(m_Options.m_bDryRun))
        Show(file, m_Options.m_bDryRun ? "would be written" : "written");
}

size_t LineOf(std::string_view strPage, size_t nOffset)
{
    size_t nLine = 1;
    for (size_t n = 0; n < nOffset && n < strPage.size(); ++n)
        nLine += strPage[n] == '\n' ? 1 : 0;
    return nLine;
}

void CIntoRun::Page(CSiteMenu& menu, const CPlaceSelector& selector, const std::string& strID, const fs::path& relative)
{
    ++m_nPages;
    CSitePageFile page;
    std::string strWhy;
    const EPageRead eRead = ReadSitePage(m_site, relative, page, strWhy);
    if (eRead == EPageRead::LinkInside)
        return Show(relative, "left alone: " + strWhy);
    if (eRead == EPageRead::Refused)
        return Refuse(relative, strWhy);

    const CPieceTexts& texts = menu.PiecesFor(PageDepth(relative), page.m_eEncoding, LineEndOf(page.m_strBytes));
    if (IsAsWritten(page.m_strBytes, strID, texts)) {
        NeedSupport(*m_pSupport);
        return Show(relative, "unchanged");
    }
    CPageLayout layout;
    if (const std::optional<std::string> strProblem = ReadPageLayout(ParsablePageText(page.m_strBytes, page.m_eEncoding),
                                                                      selector, layout))
        return Refuse(relative, "cannot read it as HTML: " + *strProblem);
    std::vector<CMarkedPiece> pieces;
    if (const std::optional<CMarkerError> error = PairMarkers(layout.m_Markers, pieces))
        return Refuse(relative, "the marker at line " + std::to_string(LineOf(page.m_strBytes, error->m_marker.m_nStart)) +
                                    " " + error->m_strWhat);
    const std::vector<CMarkedPiece> own = PiecesOf(pieces, strID);
    if (own.empty() && !layout.m_bHasPlace)
        return Show(relative, "left alone: " + selector.Missing());
    std::string strProblem;
    const std::optional<CSplicedPage> spliced = SpliceMenu(page.m_strBytes, layout, own, strID, texts, strProblem);
    if (!spliced)
        return Refuse(relative, strProblem + " (line " + std::to_string(LineOf(page.m_strBytes, layout.m_nPlaceTagStart)) + ")");
    NeedSupport(*m_pSupport);
    if (spliced->m_strPage == page.m_strBytes)
        return Show(relative, "unchanged");
    const std::string strReplaced = spliced->m_bReplacedPlace ? ", replacing what its place held" : "";
    if (m_Options.m_bDryRun)
        return Show(relative, "would be written" + strReplaced);
    if (const std::optional<std::string> strFailed = WriteSitePage(page, spliced->m_strPage))
        return Refuse(relative, *strFailed);
    Show(relative, "written" + strReplaced);
}

// The files the module writes at publish time (its script, copies of linked local files), relative to
// the support folder.
std::map<fs::path, std::vector<uint8_t>> ModuleFiles(CExtensionInterface& object)
{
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
    std::vector<std::optional<std::u16string>> links(static_cast<size_t>(nCount));
    for (const CLinkedCopy& copy : plan.m_LinkedCopies) {
        if (copy.m_copy.empty())
            continue;
        links[static_cast<size_t>(copy.m_nItem)] = PathAsLink(Utf8ToUtf16(copy.m_copy.generic_string()));
        if (!files.contains(copy.m_copy))
            std::fprintf(stderr, "vantra: warning: item %d links to the local file %s, which cannot be read and is not "
                                 "copied into %s\n",
                         copy.m_nItem, QuotedText(copy.m_strLink).c_str(), ShownText(support.string()).c_str());
    }
    return links;
}

fs::path SiteFolder(const std::string& strSite)
{
    const fs::path site = fs::absolute(fs::path(strSite)).lexically_normal();
    std::error_code error;
    if (!fs::is_directory(site, error))
        throw CHostError(strSite + ": no such site folder");
    return site;
}

}  // namespace

CLI::Option* AddPublishIntoOptions(CLI::App& command, CPublishIntoOptions& options)
{
    CLI::Option* pInto = command.add_option("--into", options.m_strSite,
                                            "A site folder: the menu goes into each of its HTML pages that marks its place");
    command.add_option("--at", options.m_strAt,
                       "With --into: the menu's place is the first element this names, #ID, .CLASS or NAME, instead of "
                       "the one marked data-vantra-menu")
        ->needs(pInto);
    command.add_option("--page", options.m_Pages,
                       "With --into: only the pages that match this glob, relative to the site (* ? [..] and ** for "
                       "any folders); may be given more than once")
        ->needs(pInto);
    command.add_option("--assets", options.m_strAssets,
                       "With --into: the site's folder for the support files (default vantra)")
        ->needs(pInto);
    command.add_flag("--dry-run", options.m_bDryRun, "With --into: list what would change, page by page, and write nothing")
        ->needs(pInto);
    return pInto;
}

void RunPublishInto(const CSourceOptions& source, const std::vector<std::string>& folders,
                    const CPublishIntoOptions& options)
{
    CheckFolderOptions(folders);
    std::string strProblem;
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

    const CSiteLock lock(site);
    const fs::path assets = fs::path(options.m_strAssets).lexically_normal();
    CSupportFolder support(site, assets);
    const std::map<fs::path, std::vector<uint8_t>> files = ModuleFiles(object);
    for (const auto& [file, bytes] : files)
        support.Add(file, bytes);
    for (const CSupportCopy& copy : copies)
        support.Add(LinkedPath(copy.m_strLink).value_or(fs::path(Utf16ToUtf8(copy.m_strName))), copy.m_Bytes);

    const std::string strID = ObjectName(hosted.Project());
    CSiteMenu menu(object, inputs, PathAsLink(Utf8ToUtf16(assets.generic_string())) + u"/",
                   CopyLinks(plan, object.GetURLCount(), files, site / assets));
    CIntoRun run(options, site);
    run.m_pSupport = &support;
    for (const fs::path& page : ListSitePages(site, assets, options.m_Pages))
        run.Page(menu, *selector, strID, page);
    std::fflush(stdout);
    if (run.Refused() != 0)
        throw CHostError(std::to_string(run.Refused()) + " of " + std::to_string(run.Pages()) + " pages of " +
                         ShownText(options.m_strSite) + " were left alone; see above");
}
