/*
 * Works out which files a publish will place in the folder, from the page text and the object's
 * links. PlanPublish first collects the page's own files from the head, then pairs each local file
 * link of the object with the anchor the page has at the same index. CheckForClashes runs last,
 * because it needs both lists complete.
 */
#include "host/PublishPlan.h"

#include "host/HostError.h"
#include "host/PageLinks.h"
#include "host/ShownText.h"
#include "platform/WideString.h"

#include <algorithm>
#include <map>

namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kFileScheme = u"file://";

bool IsLocalFileLink(std::u16string_view strLink)
{
    return strLink.starts_with(kFileScheme);
}

std::string ItemText(const CLinkedCopy& copy)
{
    return "item " + std::to_string(copy.m_nItem) + " (" + QuotedText(copy.m_strLink) + ")";
}

// Comparing the paths first settles identical ones even when the file does not exist. Otherwise
// equivalent recognises one file under two names, and an error there counts as different files.
bool IsSameSource(const fs::path& left, const fs::path& right)
{
    std::error_code error;
    return left == right || fs::equivalent(left, right, error);
}

void AddPageFile(CPublishPlan& plan, const fs::path& file)
{
    if (std::find(plan.m_PageFiles.begin(), plan.m_PageFiles.end(), file) == plan.m_PageFiles.end())
        plan.m_PageFiles.push_back(file);
}

void CheckForClashes(const CPublishPlan& plan)
{
    // Maps each destination to the first copy that claims it. If items 2 and 5 link to the same
    // source, the second emplace finds item 2's entry and passes; a different source raises.
    std::map<fs::path, const CLinkedCopy*> placed;
    for (const CLinkedCopy& copy : plan.m_LinkedCopies) {
        if (copy.m_copy.empty())
            continue;
        if (std::find(plan.m_PageFiles.begin(), plan.m_PageFiles.end(), copy.m_copy) != plan.m_PageFiles.end())
            throw CHostError(ItemText(copy) + " links to a file that would be published as " + copy.m_copy.string() +
                             ", the page's own file; rename the linked file");
        const auto [it, bNew] = placed.emplace(copy.m_copy, &copy);
        if (!bNew && !IsSameSource(it->second->m_source, copy.m_source))
            throw CHostError(ItemText(*it->second) + " and " + ItemText(copy) +
                             " link to different files that would "
                             "both be published as " +
                             copy.m_copy.string() + "; rename one of them");
    }
}

}  // namespace

CPublishPlan PlanPublish(CExtensionInterface& object, std::u16string_view strPage)
{
    // Only the head loads files; a caption in the body may hold any text, quotes included.
    const CPageLinks links = ReadPageLinks(strPage);
    // Without a "<body>" in the page, find gives npos and the whole page is taken as the head.
    const CPageLinks head = ReadPageLinks(strPage.substr(0, strPage.find(u"<body>")));
    CPublishPlan plan;
    plan.m_PageFiles.push_back("index.html");
    for (const std::u16string& strResource : head.m_Resources)
        if (const auto file = LinkedPath(strResource))
            AddPageFile(plan, *file);

    const int32_t nCount = object.GetURLCount();
    for (int32_t n = 0; n < nCount; ++n) {
        std::u16string strLink = object.GetURL(n);
        if (!IsLocalFileLink(strLink))
            continue;
        CLinkedCopy copy;
        copy.m_nItem = n;
        copy.m_source = fs::path(Utf16ToUtf8(std::u16string_view(strLink).substr(kFileScheme.size())));
        const size_t nIndex = static_cast<size_t>(n);
        // An anchor that starts with "./" points to a copy beside the page. Any other anchor, or a
        // missing one, leaves m_copy empty, and the item then takes no part in the clash check.
        if (nIndex < links.m_Anchors.size() && links.m_Anchors[nIndex].starts_with(u"./"))
            copy.m_copy = LinkedPath(links.m_Anchors[nIndex]).value_or(fs::path());
        copy.m_strLink = std::move(strLink);
        plan.m_LinkedCopies.push_back(std::move(copy));
    }
    CheckForClashes(plan);
    return plan;
}
