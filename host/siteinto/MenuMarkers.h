#pragma once
// The comments that enclose each piece vantra writes into a page, "<!-- vantra-menu:ID begin -->"
// and "<!-- vantra-menu:ID end -->", so that a later run finds exactly what an earlier one wrote.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string BeginMarker(std::string_view strID);
std::string EndMarker(std::string_view strID);

// One marker comment of a page: its bytes run from m_nStart ("<") to m_nEnd (after ">").
class CMarker {
public:
    size_t m_nStart = 0;
    size_t m_nEnd = 0;
    std::string m_strID;
    bool m_bBegin = false;
};

// What a comment's text (between "<!--" and "-->") marks, or nothing when it is no marker.
std::optional<CMarker> ReadMarkerComment(std::string_view strComment);

// A begin marker, its end marker and what lies between them.
class CMarkedPiece {
public:
    CMarker m_begin;
    CMarker m_end;
    std::string_view Contents(std::string_view strPage) const
    {
        return strPage.substr(m_begin.m_nEnd, m_end.m_nStart - m_begin.m_nEnd);
    }
};

class CMarkerError {
public:
    CMarker m_marker;
    std::string m_strWhat;
};

// The pieces of the markers, in page order: each begin is followed by its own end before any other
// marker. The error names the first marker without its partner.
std::optional<CMarkerError> PairMarkers(const std::vector<CMarker>& markers, std::vector<CMarkedPiece>& pieces);

// The markers found by their text alone, without reading the page as HTML: enough to see that a
// page is already as a run would write it, never to decide where to write.
std::vector<CMarker> FindMarkerTexts(std::string_view strPage);

// The pieces of one id among all pieces.
std::vector<CMarkedPiece> PiecesOf(const std::vector<CMarkedPiece>& pieces, std::string_view strID);
