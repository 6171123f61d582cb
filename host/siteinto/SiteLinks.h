#pragma once
// The links of a menu that stands on every page of a site: a relative link names a file from the
// site's root, so a page further down reaches it through as many "../" as it lies deep.

#include <cstddef>
#include <string>
#include <string_view>

// Whether the link is relative (no scheme, not beginning with "/" or "#"), and so taken from the root.
bool IsRootRelative(std::u16string_view strLink);

// "../" once for each folder the page lies below the root.
std::u16string UpToRoot(size_t nDepth);

// The link as a page nDepth folders down writes it: relative links lead up to the root first; web,
// mail, fragment, root-absolute and smart links stay as they are.
std::u16string LinkFromPage(std::u16string_view strLink, size_t nDepth);

// A relative path as a link: each step percent-encoded where a browser would misread it.
std::u16string PathAsLink(std::u16string_view strPath);
