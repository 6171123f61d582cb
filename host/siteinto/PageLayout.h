#pragma once
// Where the pieces of the menu go in one page, found by the HTML5 parser: the place's contents, the
// end of the head and of the body, and the marker comments of earlier runs. Offsets are into the
// page's own bytes; the parser only reads, nothing of its tree is written back.

#include "host/siteinto/MenuMarkers.h"
#include "host/siteinto/PageEncoding.h"
#include "host/siteinto/PlaceSelector.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class CPageLayout {
public:
    // Every marker comment, in page order (markers in scripts, styles or attributes are no comments).
    std::vector<CMarker> m_Markers;

    bool m_bHasPlace = false;
    // The place's contents, between its start tag and its end tag.
    size_t m_nPlaceStart = 0;
    size_t m_nPlaceEnd = 0;
    // Why the element found cannot be the place (no end tag, say); empty when it can.
    std::string m_strPlaceProblem;
    size_t m_nPlaceTagStart = 0;

    // Where the style rules and script tags go (before "</head>"), and the start call (before "</body>").
    size_t m_nHeadEnd = 0;
    size_t m_nBodyEnd = 0;
};

// The layout of the page, or why it cannot be read as HTML (it nests too deeply, or its tree would
// need more memory than vantra gives it).
std::optional<std::string> ReadPageLayout(const CPageText& text, const CPlaceSelector& selector, CPageLayout& layout);
