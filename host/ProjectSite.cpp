#include "host/ProjectSite.h"

#include "boundary/Archive.h"
#include "platform/WideString.h"

#include <algorithm>

namespace {

// Values are read as written, between double quotes and inside a tag that ends at its first ">";
// a "<" inside a tag is dropped.
bool CanBeCarried(std::u16string_view strText)
{
    return strText.find_first_of(u"\"<>") == std::u16string_view::npos;
}

std::string EntryName(size_t nIndex, const CSitePage& page)
{
    return "site entry " + std::to_string(nIndex) + " (\"" + Utf16ToUtf8(page.m_strName) + "\")";
}

std::string CheckTexts(size_t nIndex, const CSitePage& page)
{
    if (!CanBeCarried(page.m_strName) || !CanBeCarried(page.m_strURL))
        return EntryName(nIndex, page) + ": names and links may not hold \", < or >";
    for (const std::u16string& strBookmark : page.m_Bookmarks)
        if (!CanBeCarried(strBookmark))
            return EntryName(nIndex, page) + ": bookmark names may not hold \", < or >";
    return {};
}

void AppendAttribute(std::u16string& strText, std::u16string_view strName, std::u16string_view strValue)
{
    strText += u' ';
    strText += strName;
    strText += u"=\"";
    strText += strValue;
    strText += u'"';
}

void CloseInnermost(std::u16string& strText, std::vector<const CSitePage*>& open)
{
    const CSitePage& page = *open.back();
    open.pop_back();
    strText += page.m_bFolder ? u"</folder>\r\n" : u"</page>\r\n";
}

}  // namespace

CSitePages NewProjectSitePages()
{
    CSitePage index;
    index.m_strName = u"index";
    index.m_strURL = u"./index.html";
    index.m_bCurrent = true;
    return {index};
}

std::string CheckSitePages(const CSitePages& pages)
{
    int32_t nPreviousLevel = -1;
    size_t nCurrent = pages.size();
    for (size_t n = 0; n < pages.size(); ++n) {
        const CSitePage& page = pages[n];
        if (page.m_nLevel < 0 || page.m_nLevel > nPreviousLevel + 1)
            return EntryName(n, page) + ": level " + std::to_string(page.m_nLevel) + " does not follow level " +
                   std::to_string(nPreviousLevel);
        nPreviousLevel = page.m_nLevel;
        if (page.m_bFolder && (!page.m_strURL.empty() || !page.m_Bookmarks.empty() || page.m_bCurrent))
            return EntryName(n, page) + ": a folder has no link, bookmarks or current mark";
        if (page.m_bCurrent) {
            if (nCurrent != pages.size())
                return EntryName(n, page) + ": entry " + std::to_string(nCurrent) + " is the current page already";
            nCurrent = n;
        }
        if (std::string strWhy = CheckTexts(n, page); !strWhy.empty())
            return strWhy;
    }
    return {};
}

std::u16string SiteStructureText(const CSitePages& pages)
{
    // One element a line and no indentation, which would grow with the square of the depth.
    std::u16string strText = u"<?xml version=\"1.0\"?>\r\n<site>\r\n";
    std::vector<const CSitePage*> open;  // the entries around the next one; their children follow
    for (size_t n = 0; n < pages.size(); ++n) {
        const CSitePage& page = pages[n];
        // Checked pages nest as they say; others at least never nest deeper than the entries before.
        const size_t nLevel = std::min(static_cast<size_t>(std::max(page.m_nLevel, 0)), open.size());
        while (open.size() > nLevel)
            CloseInnermost(strText, open);
        strText += page.m_bFolder ? u"<folder" : u"<page";
        AppendAttribute(strText, u"name", page.m_strName);
        if (!page.m_bFolder)
            AppendAttribute(strText, u"url", page.m_strURL);
        if (page.m_bCurrent)
            AppendAttribute(strText, u"current_page", u"true");
        const bool bHasEntries = n + 1 < pages.size() && pages[n + 1].m_nLevel > page.m_nLevel;
        if (!bHasEntries && page.m_Bookmarks.empty()) {
            strText += u"/>\r\n";
            continue;
        }
        strText += u">\r\n";
        for (const std::u16string& strBookmark : page.m_Bookmarks) {
            strText += u"<bookmark";
            AppendAttribute(strText, u"name", strBookmark);
            strText += u"/>\r\n";
        }
        open.push_back(&page);
        if (!bHasEntries)
            CloseInnermost(strText, open);
    }
    while (!open.empty())
        CloseInnermost(strText, open);
    strText += u"</site>\r\n";
    return strText;
}

// Each entry: its level, its folder flag and its name; a page then its link, its current flag and
// its bookmarks. Flags are 32-bit, any value but 0 meaning yes.
std::vector<uint8_t> EncodeSiteSection(const CSitePages& pages)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    ar.WriteCount(pages.size());
    for (const CSitePage& page : pages) {
        ar << page.m_nLevel << static_cast<int32_t>(page.m_bFolder);
        ar.WriteString(page.m_strName);
        if (page.m_bFolder)
            continue;
        ar.WriteString(page.m_strURL);
        ar << static_cast<int32_t>(page.m_bCurrent);
        ar.WriteCount(page.m_Bookmarks.size());
        for (const std::u16string& strBookmark : page.m_Bookmarks)
            ar.WriteString(strBookmark);
    }
    ar.Flush();
    return bytes;
}

void DecodeSiteSection(CArchive& ar, CSitePages& pages)
{
    // Entries are added as they are read, so a count that the bytes cannot back fails before much
    // is allocated.
    constexpr uint64_t kMinEntryBytes = 4 + 4 + 1;  // level, flag and an empty name
    pages.clear();
    for (uint64_t nCount = ar.ReadCount(kMinEntryBytes); nCount > 0; --nCount) {
        CSitePage& page = pages.emplace_back();
        int32_t nFlag = 0;
        ar >> page.m_nLevel >> nFlag;
        page.m_bFolder = nFlag != 0;
        page.m_strName = ar.ReadString();
        if (page.m_bFolder)
            continue;
        page.m_strURL = ar.ReadString();
        ar >> nFlag;
        page.m_bCurrent = nFlag != 0;
        for (uint64_t nBookmarks = ar.ReadCount(1); nBookmarks > 0; --nBookmarks)
            page.m_Bookmarks.push_back(ar.ReadString());
    }
}
