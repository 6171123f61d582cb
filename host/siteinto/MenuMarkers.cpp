/*
 * Writes, recognises and pairs the comments that enclose the menu's pieces in a page.
 * FindMarkerTexts cuts comments out of the page and lets ReadMarkerComment judge each one;
 * PairMarkers then joins the resulting list into pieces, which PiecesOf filters by id. The writing
 * and reading sides share the same constants, so a change to one of them also stops markers
 * already written in pages from being recognised.
 */
#include "host/siteinto/MenuMarkers.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr std::string_view kPrefix = " vantra-menu:";
constexpr std::string_view kBeginWord = " begin ";
constexpr std::string_view kEndWord = " end ";
constexpr std::string_view kOpen = "<!--";
constexpr std::string_view kClose = "-->";

}  // namespace

std::string BeginMarker(std::string_view strID)
{
    return std::string(kOpen) + std::string(kPrefix) + std::string(strID) + std::string(kBeginWord) +
           std::string(kClose);
}

std::string EndMarker(std::string_view strID)
{
    return std::string(kOpen) + std::string(kPrefix) + std::string(strID) + std::string(kEndWord) + std::string(kClose);
}

// Strips the prefix and then the closing word, and what remains is the id: " vantra-menu:a begin "
// leaves "a". The positions stay 0, since only the caller knows where the comment lies.
std::optional<CMarker> ReadMarkerComment(std::string_view strComment)
{
    if (!strComment.starts_with(kPrefix))
        return std::nullopt;
    strComment.remove_prefix(kPrefix.size());
    CMarker marker;
    if (strComment.ends_with(kBeginWord)) {
        marker.m_bBegin = true;
        strComment.remove_suffix(kBeginWord.size());
    } else if (strComment.ends_with(kEndWord)) {
        strComment.remove_suffix(kEndWord.size());
    } else {
        return std::nullopt;
    }
    // An id with white space in it is refused, as is an empty one, so text that merely resembles a
    // marker is not taken for one.
    if (strComment.empty() || strComment.find_first_of(" \t\r\n\f") != std::string_view::npos)
        return std::nullopt;
    marker.m_strID = std::string(strComment);
    return marker;
}

// Needs the markers in page order. On an error, pieces keeps the pairs found before it, and new
// pairs are added after whatever it already held.
std::optional<CMarkerError> PairMarkers(const std::vector<CMarker>& markers, std::vector<CMarkedPiece>& pieces)
{
    // Pieces never nest: each begin is followed by its own end before any other marker.
    const CMarker* pOpen = nullptr;
    for (const CMarker& marker : markers) {
        if (marker.m_bBegin) {
            if (pOpen)
                return CMarkerError{*pOpen, "begins, but the next marker is another begin"};
            // Points into the caller's vector, which stays unchanged during the loop; the finished
            // piece holds copies.
            pOpen = &marker;
        } else if (!pOpen || pOpen->m_strID != marker.m_strID) {
            return CMarkerError{marker, "ends without a begin"};
        } else {
            pieces.push_back({*pOpen, marker});
            pOpen = nullptr;
        }
    }
    if (pOpen)
        return CMarkerError{*pOpen, "begins but never ends"};
    return std::nullopt;
}

std::vector<CMarker> FindMarkerTexts(std::string_view strPage)
{
    std::vector<CMarker> markers;
    // Pages hold few "!", so a search for it alone runs through a page far quicker than one for the
    // whole text, which stops at every "<".
    const std::string strStart = std::string(kOpen) + std::string(kPrefix);
    const auto find = [&](size_t nFrom) {
        // Starts one past nFrom because the "!" is the second character of a marker, which also
        // keeps nAt - 1 within the page.
        for (size_t nAt = nFrom + 1; nAt < strPage.size(); ++nAt) {
            const void* pBang = ::memchr(strPage.data() + nAt, '!', strPage.size() - nAt);
            if (!pBang)
                break;
            nAt = static_cast<size_t>(static_cast<const char*>(pBang) - strPage.data());
            if (strPage.substr(nAt - 1).starts_with(strStart))
                return nAt - 1;
        }
        return std::string_view::npos;
    };
    for (size_t nAt = find(0); nAt != std::string_view::npos; nAt = find(nAt + 1)) {
        const size_t nClose = strPage.find(kClose, nAt + kOpen.size());
        // With no "-->" after this place, no later marker could be closed either, so the search
        // ends.
        if (nClose == std::string_view::npos)
            break;
        std::optional<CMarker> marker =
            ReadMarkerComment(strPage.substr(nAt + kOpen.size(), nClose - nAt - kOpen.size()));
        // The next search starts one character after this comment's start, so a marker further on
        // is still found.
        if (!marker)
            continue;
        marker->m_nStart = nAt;
        marker->m_nEnd = nClose + kClose.size();
        markers.push_back(std::move(*marker));
    }
    return markers;
}

std::vector<CMarkedPiece> PiecesOf(const std::vector<CMarkedPiece>& pieces, std::string_view strID)
{
    std::vector<CMarkedPiece> of;
    std::copy_if(pieces.begin(), pieces.end(), std::back_inserter(of),
                 [strID](const CMarkedPiece& piece) { return piece.m_begin.m_strID == strID; });
    return of;
}
