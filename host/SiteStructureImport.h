#pragma once
// The project's site pages taken from a site-structure text, as the module reads such a text: its
// folders and pages at any depth, with the pages' links, bookmarks and current mark.

#include "host/ProjectSite.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CSiteImport {
public:
    CSitePages m_Pages;
    // What the host cannot keep, one line each, the first few of them: elements of other tags
    // (left out with everything in them, as the page picker leaves them out), bookmarks outside a
    // page, further pages marked current (the module takes the first).
    std::vector<std::string> m_LeftOut;
    size_t m_nLeftOut = 0;  // all of them, also those not described
    // Whether the text holds any element of a site structure (a <site>, a folder, page or bookmark):
    // a text without one, a JSON menu say, is not a site at all.
    bool m_bHasSiteElement = false;
};

// The text is read as the module reads it: any text gives some pages, none at worst.
CSiteImport SitePagesOfText(std::u16string_view strText);
