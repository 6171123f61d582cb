/*
 * Edits a site held as a flat list in which an entry is followed directly by its contents, at
 * higher levels. A path is resolved one name at a time, each match narrowing the search to the
 * range inside it. Adding, removing and marking build on that lookup, and they make their checks
 * before touching the list, so a CHostError leaves it unchanged.
 */
#include "host/SitePagesEditing.h"

#include "host/HostError.h"
#include "platform/WideString.h"

#include <vector>

namespace {

// Gives at least one name, even for an empty path, so callers may use back(). "Docs/" gives "Docs"
// and an empty name. The views point into strPath and must not outlive it.
std::vector<std::u16string_view> PathNames(std::u16string_view strPath)
{
    std::vector<std::u16string_view> names;
    for (size_t nStart = 0;;) {
        const size_t nSlash = strPath.find(u'/', nStart);
        names.push_back(strPath.substr(nStart, nSlash == std::u16string_view::npos ? nSlash : nSlash - nStart));
        if (nSlash == std::u16string_view::npos)
            return names;
        nStart = nSlash + 1;
    }
}

// One past the last entry inside the entry at nIndex.
size_t EndOfEntry(const CSitePages& pages, size_t nIndex)
{
    // With levels 0, 1, 2, 1, 0 the entry at index 0 ends at 4, and the one at index 1 ends at 3.
    size_t nEnd = nIndex + 1;
    while (nEnd < pages.size() && pages[nEnd].m_nLevel > pages[nIndex].m_nLevel)
        ++nEnd;
    return nEnd;
}

// The first entry named strName among the entries of level nLevel in [nBegin, nEnd).
std::optional<size_t> FindAmong(const CSitePages& pages, size_t nBegin, size_t nEnd, int32_t nLevel,
                                std::u16string_view strName)
{
    // Steps from sibling to sibling by jumping over their contents, so nBegin must be the start of
    // an entry at nLevel, not somewhere inside one.
    for (size_t n = nBegin; n < nEnd; n = EndOfEntry(pages, n))
        if (pages[n].m_nLevel == nLevel && EqualsNoCase(pages[n].m_strName, strName))
            return n;
    return std::nullopt;
}

// Resolves just the first nCount names, which lets AddSiteEntry look up the parent of an entry
// that does not exist yet.
std::optional<size_t> FindNames(const CSitePages& pages, const std::vector<std::u16string_view>& names, size_t nCount)
{
    size_t nBegin = 0;
    size_t nEnd = pages.size();
    std::optional<size_t> nFound;
    for (size_t nLevel = 0; nLevel < nCount; ++nLevel) {
        nFound = FindAmong(pages, nBegin, nEnd, static_cast<int32_t>(nLevel), names[nLevel]);
        if (!nFound)
            return std::nullopt;
        // The next name is looked for only inside the entry just found; for an entry without
        // contents this range is empty and the search fails.
        nBegin = *nFound + 1;
        nEnd = EndOfEntry(pages, *nFound);
    }
    return nFound;
}

std::string Named(std::u16string_view strPath)
{
    return "\"" + Utf16ToUtf8(strPath) + "\"";
}

size_t RequireEntry(const CSitePages& pages, std::u16string_view strPath)
{
    const std::optional<size_t> nFound = FindSiteEntry(pages, strPath);
    if (!nFound)
        throw CHostError("the site has no folder or page " + Named(strPath));
    return *nFound;
}

void ClearCurrentMarks(CSitePages& pages)
{
    for (CSitePage& page : pages)
        page.m_bCurrent = false;
}

}  // namespace

std::optional<size_t> FindSiteEntry(const CSitePages& pages, std::u16string_view strPath)
{
    const std::vector<std::u16string_view> names = PathNames(strPath);
    return FindNames(pages, names, names.size());
}

void AddSiteEntry(CSitePages& pages, std::u16string_view strPath, CSitePage entry)
{
    const std::vector<std::u16string_view> names = PathNames(strPath);
    // Catches an empty path as well as one ending in a slash.
    if (names.back().empty())
        throw CHostError("a folder or page needs a name: " + Named(strPath));
    size_t nBegin = 0;
    // The end of the list is where a last top-level entry goes; for a longer path it becomes the
    // end of the parent's contents.
    size_t nInsert = pages.size();
    if (names.size() > 1) {
        const std::optional<size_t> nParent = FindNames(pages, names, names.size() - 1);
        if (!nParent)
            throw CHostError("the site has no folder or page " +
                             Named(strPath.substr(0, strPath.size() - names.back().size() - 1)) + " to hold " +
                             Named(names.back()));
        nBegin = *nParent + 1;
        nInsert = EndOfEntry(pages, *nParent);
    }
    // Two entries whose names differ only in letter case would share one path, and the second
    // could never be named.
    const int32_t nLevel = static_cast<int32_t>(names.size() - 1);
    // Only direct siblings are compared, so the same name may occur again under another parent or
    // at a deeper level.
    if (const std::optional<size_t> nTwin = FindAmong(pages, nBegin, nInsert, nLevel, names.back()))
        throw CHostError("the site has " + Named(pages[*nTwin].m_strName) +
                         " there already; names are compared "
                         "without regard to letter case, so " +
                         Named(names.back()) + " would be the same entry");
    entry.m_strName = std::u16string(names.back());
    entry.m_nLevel = nLevel;
    // Done before the insertion, since clearing afterwards would take the mark from the new entry
    // too.
    if (entry.m_bCurrent)
        ClearCurrentMarks(pages);
    pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(nInsert), std::move(entry));
}

std::optional<std::u16string> RemoveSiteEntry(CSitePages& pages, std::u16string_view strPath)
{
    const size_t nIndex = RequireEntry(pages, strPath);
    const size_t nEnd = EndOfEntry(pages, nIndex);
    // The name is copied out before the erase destroys the entry it belongs to; it stays empty
    // when the page being edited lies elsewhere.
    std::optional<std::u16string> strCurrent;
    for (size_t n = nIndex; n < nEnd; ++n)
        if (pages[n].m_bCurrent)
            strCurrent = pages[n].m_strName;
    pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(nIndex), pages.begin() + static_cast<std::ptrdiff_t>(nEnd));
    return strCurrent;
}

void MarkCurrentPage(CSitePages& pages, std::u16string_view strPath)
{
    const size_t nIndex = RequireEntry(pages, strPath);
    if (pages[nIndex].m_bFolder)
        throw CHostError(Named(strPath) + " is a folder; only a page can be the page being edited");
    // Comes after both checks, so a refused path leaves the earlier mark in place.
    ClearCurrentMarks(pages);
    pages[nIndex].m_bCurrent = true;
}

std::u16string DefaultPageURL(std::u16string_view strName)
{
    return u"./" + std::u16string(strName) + u".html";
}
