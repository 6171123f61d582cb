#pragma once
// The project's site as the host keeps it: its folders and pages, and which page is being edited.
// The module learns of them as a site-structure text.

#include <cstdint>
#include <string>
#include <vector>

class CArchive;

// One folder or page. A site is a list of them in document order, each entry lying inside the
// nearest entry before it whose level is one less; so any nesting is read and written without
// recursion.
class CSitePage {
public:
    int32_t m_nLevel = 0;  // 0 for the top level of the site
    bool m_bFolder = false;
    std::u16string m_strName;
    // Pages only:
    std::u16string m_strURL;  // a relative address such as ./index.html
    std::vector<std::u16string> m_Bookmarks;
    bool m_bCurrent = false;  // the page being edited

    friend bool operator==(const CSitePage&, const CSitePage&) = default;
};

using CSitePages = std::vector<CSitePage>;

// A new project's site: the page "index" at ./index.html, being edited.
CSitePages NewProjectSitePages();

// Why the pages cannot be kept or handed on as they stand, or an empty text when they can: the
// levels must nest, only pages carry links, bookmarks and the current mark, at most one page is
// current, and no text may hold a character that the site-structure text cannot carry.
std::string CheckSitePages(const CSitePages& pages);

// The site-structure text that the module reads: a root "site" holding "folder" and "page"
// elements with their "bookmark" children. The pages must pass CheckSitePages.
std::u16string SiteStructureText(const CSitePages& pages);

// The project file's site section. Decoding raises CArchiveException when the bytes end early;
// it leaves checking the pages to CheckSitePages.
std::vector<uint8_t> EncodeSiteSection(const CSitePages& pages);
void DecodeSiteSection(CArchive& ar, CSitePages& pages);
