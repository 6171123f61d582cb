/*
 * Turns the host's own lists of a project into text. Each Describe function ends its text with a
 * newline, so DescribeHostLists can join the three parts without adding separators. Names,
 * addresses, bookmarks and folders pass through QuotedText on the way. An empty list still gives a
 * line: "none" for pages and folders, the desktop entry alone for layouts.
 */
#include "host/commands/HostListsText.h"

#include "host/ShownText.h"

namespace {

std::string Quoted(std::u16string_view strText)
{
    return QuotedText(strText);
}

std::string EntryLine(const CSitePage& entry)
{
    std::string strLine = "  " + ShownIndent(static_cast<size_t>(entry.m_nLevel), 2);
    strLine += (entry.m_bFolder ? "folder " : "page ") + Quoted(entry.m_strName);
    // A folder's URL is left out, while a page shows its own even when it is empty.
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
    // The desktop holds number 0, so the width at index n is shown as n + 1: widths of 768 and 320
    // give "0 desktop, 1 up to 768 px, 2 up to 320 px".
    for (size_t n = 0; n < widths.size(); ++n)
        strOut += ", " + std::to_string(n + 1) + " up to " + std::to_string(widths[n]) + " px";
    return strOut + "\n";
}

std::string DescribeHostLists(const CProject& project)
{
    return DescribeSitePages(project.m_SitePages) + DescribePublishFolders(project.m_PublishFolders) +
           DescribeLayouts(project.m_BreakpointWidths);
}
