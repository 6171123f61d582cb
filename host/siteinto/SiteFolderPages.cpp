/*
 * Collects the pages of a site by walking its folder tree, keeping HTML file names and, when globs
 * are given, the paths that fit at least one of them. The glob matcher works by recursion: it
 * consumes one token of the pattern, then matches what is left against the rest of the path,
 * trying each possible length for a star. Paths are matched in their generic form, with "/"
 * between steps, whatever the platform. The depth of a page is counted from the same relative
 * paths.
 */
#include "host/siteinto/SiteFolderPages.h"

#include <algorithm>
#include <cctype>

namespace {

namespace fs = std::filesystem;

// The comparison is on a lowered copy, so "INDEX.HTM" counts as a page too.
bool IsPageName(const std::string& strName)
{
    std::string strLower;
    for (const char ch : strName)
        strLower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return strLower.ends_with(".html") || strLower.ends_with(".htm");
}

// The class "[...]" at the start of strGlob: whether ch is in it, and its length in nLength (0 when it
// is not closed, so that "[" stands for itself).
bool InClass(std::string_view strGlob, char ch, size_t& nLength)
{
    // The search starts at 2 so that a "]" right after the "[" is a member of the class and does
    // not close it: "[]a]" holds "]" and "a".
    const size_t nClose = strGlob.find(']', 2);
    nLength = nClose == std::string_view::npos ? 0 : nClose + 1;
    if (nLength == 0)
        return ch == '[';
    const bool bNegated = strGlob[1] == '!' || strGlob[1] == '^';
    bool bIn = false;
    for (size_t n = bNegated ? 2 : 1; n < nClose; ++n) {
        // A range needs a character on both sides of the "-" before the closing bracket. "[a-c]"
        // takes a to c in one step, while in "[a-]" the "-" stands for itself.
        if (n + 2 < nClose && strGlob[n + 1] == '-') {
            bIn = bIn || (ch >= strGlob[n] && ch <= strGlob[n + 2]);
            n += 2;
        } else {
            bIn = bIn || ch == strGlob[n];
        }
    }
    // A slash is refused even by a negated class, so "[!a]" cannot cross from one step of the path
    // into the next.
    return bIn != bNegated && ch != '/';
}

}  // namespace

bool MatchesGlob(std::string_view strGlob, std::string_view strPath)
{
    if (strGlob.empty())
        return strPath.empty();
    if (strGlob.starts_with("**/")) {
        // No step, or whole steps up to one of the path's slashes.
        const std::string_view strRest = strGlob.substr(3);
        if (MatchesGlob(strRest, strPath))
            return true;
        for (size_t n = strPath.find('/'); n != std::string_view::npos; n = strPath.find('/', n + 1))
            if (MatchesGlob(strRest, strPath.substr(n + 1)))
                return true;
        return false;
    }
    if (strGlob.starts_with("**")) {
        for (size_t n = 0; n <= strPath.size(); ++n)
            if (MatchesGlob(strGlob.substr(2), strPath.substr(n)))
                return true;
        return false;
    }
    if (strGlob[0] == '*') {
        for (size_t n = 0; n <= strPath.size(); ++n) {
            if (MatchesGlob(strGlob.substr(1), strPath.substr(n)))
                return true;
            if (n < strPath.size() && strPath[n] == '/')
                break;
        }
        return false;
    }
    if (strPath.empty())
        return false;
    size_t nLength = 1;
    const bool bMatch = strGlob[0] == '?'   ? strPath[0] != '/'
                        : strGlob[0] == '[' ? InClass(strGlob, strPath[0], nLength)
                                            : strGlob[0] == strPath[0];
    // An unclosed "[" reports length 0, which is raised to 1 here so that the recursion moves on
    // past it.
    return bMatch && MatchesGlob(strGlob.substr(std::max<size_t>(nLength, 1)), strPath.substr(1));
}

std::vector<fs::path> ListSitePages(const fs::path& site, const fs::path& skipped,
                                    const std::vector<std::string>& globs)
{
    std::vector<fs::path> pages;
    std::error_code error;
    fs::recursive_directory_iterator it(site, fs::directory_options::none, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path relative = it->path().lexically_relative(site);
        const std::string strName = it->path().filename().string();
        const bool bFolder = it->is_directory(error) && !it->is_symlink(error);
        // Leaving out a folder takes both steps: continue drops the entry itself, and
        // disable_recursion_pending keeps the walk from going into it. The skipped folder is
        // compared as a path relative to the site.
        if (strName.starts_with('.') || (bFolder && relative == skipped)) {
            if (bFolder)
                it.disable_recursion_pending();
            continue;
        }
        if (bFolder || !IsPageName(strName))
            continue;
        const std::string strRelative = relative.generic_string();
        if (globs.empty() || std::any_of(globs.begin(), globs.end(),
                                         [&](const std::string& strGlob) { return MatchesGlob(strGlob, strRelative); }))
            pages.push_back(relative);
    }
    // Directory iteration has no defined order, so sorting is what makes two runs list the pages
    // alike.
    std::sort(pages.begin(), pages.end());
    return pages;
}

// Counts the steps of the parent path: "docs/api/index.html" gives 2, and "index.html", whose
// parent is empty, gives 0.
size_t PageDepth(const fs::path& page)
{
    size_t nDepth = 0;
    for (const fs::path& step : page.parent_path())
        nDepth += step.empty() ? 0 : 1;
    return nDepth;
}
