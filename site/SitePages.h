#pragma once
// What the item dialog asks of the site structure: the page being edited in the host, a page by its
// name, and the bookmarks of a page. Searches look at elements of every tag below the root, each
// before its children and its children before its next sibling; names compare without letter case.

#include "site/SiteStructure.h"

#include <string>
#include <string_view>
#include <vector>

// The first element whose "current_page" is "true", or null.
const CXmlElement* FindCurrentPage(const CXmlDocument& document);

// The first element whose "name" equals strName, or null.
const CXmlElement* FindPageByName(const CXmlDocument& document, std::u16string_view strName);

// The "name" of every "bookmark" child of the page, in document order.
std::vector<std::u16string> GetBookmarkNames(const CXmlElement& page);
