#pragma once
// The page with the menu's pieces spliced in at the offsets the parser found, and without them again:
// every byte outside the marked pieces stays as it was, and so does every marked piece of another menu.

#include "host/siteinto/MenuMarkers.h"
#include "host/siteinto/PageLayout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes between the markers of each piece, in the page's encoding and line ends.
class CPieceTexts {
public:
    std::string m_strHead;   // style rules and script tags, at the end of the head
    std::string m_strMenu;   // the markup, as the place's contents
    std::string m_strStart;  // the start call, at the end of the body
};

// The page's line end: that of its first line ("\r\n", "\n" or "\r"); "\n" for a page of one line.
std::string_view LineEndOf(std::string_view strPage);

// Whether the page holds the id's three pieces as given, judged by the markers' text alone: a page
// that a run left as it would write it again.
bool IsAsWritten(std::string_view strPage, std::string_view strID, const CPieceTexts& texts);

class CSplicedPage {
public:
    std::string m_strPage;
    // The place held something that the menu replaced.
    bool m_bReplacedPlace = false;
};

// The page with the id's pieces written: between its markers when the page has them (ownPieces, in
// page order), else at the place and the ends of head and body. Nothing when it cannot be done:
// strProblem tells why.
std::optional<CSplicedPage> SpliceMenu(std::string_view strPage, EPageEncoding eEncoding, const CPageLayout& layout,
                                       const std::vector<CMarkedPiece>& ownPieces, std::string_view strID,
                                       const CPieceTexts& texts, std::string& strProblem);

// The page without the given pieces (in page order), and without the line end that a piece standing on
// lines of its own brought.
std::string RemovePieces(std::string_view strPage, const std::vector<CMarkedPiece>& pieces);
