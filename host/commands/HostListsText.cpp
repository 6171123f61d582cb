#include "HostListsText.h"

#include "WideString.h"

#include <algorithm>

namespace {

// Deeper entries keep this indentation and name their level, so that output stays in proportion
// to the site however deep it nests.
constexpr int32_t g_nShownLevels = 16;

std::string Quoted(std::u16string_view strText)
{
    return "\"" + Utf16ToUtf8(strText) + "\"";
}

std::string EntryLine(const CSitePage& entry)
{
    std::string strLine(2 + 2 * static_cast<size_t>(std::min(entry.m_nLevel, g_nShownLevels)), ' ');
    if (entry.m_nLevel > g_nShownLevels)
        strLine += "(level " + std::to_string(entry.m_nLevel) + ") ";
    strLine += (entry.m_bFolder ? "folder " : "page ") + Quoted(entry.m_strName);
    if (!entry.m_bFolder)
        strLine += "  url " + Quoted(entry.m_strURL);
    for (const std::u16string& strBookmark : entry.m_Bookmarks)
        strLine += "  #" + Quoted(strBookmark);
    if (entry.m_bCurrent)
        strLine += "  current";
    return strLine + "\n";
}

}  // namespace

std::string DescribeSitePages(const CSitePages& pages)
{
    if (pages.empty())
        return "site pages: none\n";
    std::string strOut = "site pages:\n";
    for (const CSitePage& entry : pages)
        strOut += EntryLine(entry);
    return strOut;
}

std::string DescribePublishFolders(const std::vector<std::u16string>& folders)
{
    std::string strOut = "publish folders:";
    if (folders.empty())
        strOut += " none";
    for (const std::u16string& strEntry : folders)
        strOut += " " + Quoted(strEntry);
    return strOut + "\n";
}

std::string DescribeLayouts(const std::vector<int32_t>& widths)
{
    std::string strOut = "layouts: 0 desktop";
    for (size_t n = 0; n < widths.size(); ++n)
        strOut += ", " + std::to_string(n + 1) + " up to " + std::to_string(widths[n]) + " px";
    return strOut + "\n";
}

std::string DescribeHostLists(const CProject& project)
{
    return DescribeSitePages(project.m_SitePages) + DescribePublishFolders(project.m_PublishFolders) +
           DescribeLayouts(project.m_BreakpointWidths);
}
