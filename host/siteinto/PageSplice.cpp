#include "host/siteinto/PageSplice.h"

#include <algorithm>

namespace {

constexpr size_t kPieceCount = 3;

bool IsLineBreak(char ch)
{
    return ch == '\n' || ch == '\r';
}

bool IsBlankText(std::string_view strText)
{
    return strText.find_first_not_of(" \t\r\n\f") == std::string_view::npos;
}

// One change of the page: the bytes [m_nStart, m_nEnd) become m_strText.
class CEdit {
public:
    size_t m_nStart = 0;
    size_t m_nEnd = 0;
    std::string m_strText;
};

std::string Apply(std::string_view strPage, std::vector<CEdit> edits)
{
    std::sort(edits.begin(), edits.end(),
              [](const CEdit& left, const CEdit& right) { return left.m_nStart < right.m_nStart; });
    std::string strOut;
    size_t nGrowth = 0;
    for (const CEdit& edit : edits)
        nGrowth += edit.m_strText.size();
    strOut.reserve(strPage.size() + nGrowth);
    size_t nAt = 0;
    for (const CEdit& edit : edits) {
        strOut.append(strPage.substr(nAt, edit.m_nStart - nAt));
        strOut += edit.m_strText;
        nAt = edit.m_nEnd;
    }
    strOut.append(strPage.substr(nAt));
    return strOut;
}

bool Overlap(std::vector<CEdit> edits)
{
    std::sort(edits.begin(), edits.end(),
              [](const CEdit& left, const CEdit& right) { return left.m_nStart < right.m_nStart; });
    for (size_t n = 1; n < edits.size(); ++n)
        if (edits[n].m_nStart < edits[n - 1].m_nEnd)
            return true;
    return false;
}

// A piece that goes before a closing tag stands on lines of its own when only blanks precede the
// tag on its line: it then begins where that line begins and brings its own line end.
CEdit LinePiece(std::string_view strPage, size_t nAt, std::string_view strID, std::string_view strContents,
                std::string_view strLineEnd)
{
    size_t nLineStart = nAt;
    while (nLineStart > 0 && (strPage[nLineStart - 1] == ' ' || strPage[nLineStart - 1] == '\t'))
        --nLineStart;
    const bool bOwnLines = nLineStart == 0 || IsLineBreak(strPage[nLineStart - 1]);
    CEdit edit;
    edit.m_nStart = edit.m_nEnd = bOwnLines ? nLineStart : nAt;
    edit.m_strText = BeginMarker(strID) + std::string(strContents) + EndMarker(strID);
    if (bOwnLines)
        edit.m_strText += strLineEnd;
    return edit;
}

// Whether the parser finds the id's three pieces in the page as written.
bool ReadsBack(std::string_view strPage, EPageEncoding eEncoding, std::string_view strID, const CPieceTexts& texts)
{
    CPageLayout layout;
    std::vector<CMarkedPiece> pieces;
    if (ReadPageLayout(ParsablePageText(strPage, eEncoding), CPlaceSelector(), layout) ||
        PairMarkers(layout.m_Markers, pieces))
        return false;
    const std::vector<CMarkedPiece> own = PiecesOf(pieces, strID);
    return own.size() == kPieceCount && own[0].Contents(strPage) == texts.m_strHead &&
           own[1].Contents(strPage) == texts.m_strMenu && own[2].Contents(strPage) == texts.m_strStart;
}

// The spliced page, once the parser has found in it the pieces where they were put: a page that
// ends inside a comment, or closes its body inside an unclosed foreign element, would take them in.
std::optional<CSplicedPage> Checked(std::string strPage, bool bReplacedPlace, EPageEncoding eEncoding,
                                    std::string_view strID, const CPieceTexts& texts, std::string& strProblem)
{
    if (!ReadsBack(strPage, eEncoding, strID, texts)) {
        strProblem =
            "the pieces of the menu would not be read where they stand (does the page end inside a comment, "
            "a script or an unclosed <svg>?)";
        return std::nullopt;
    }
    return CSplicedPage{std::move(strPage), bReplacedPlace};
}

}  // namespace

std::string_view LineEndOf(std::string_view strPage)
{
    const size_t nBreak = strPage.find_first_of("\r\n");
    if (nBreak == std::string_view::npos || strPage[nBreak] == '\n')
        return "\n";
    return nBreak + 1 < strPage.size() && strPage[nBreak + 1] == '\n' ? std::string_view("\r\n")
                                                                      : std::string_view("\r");
}

bool IsAsWritten(std::string_view strPage, std::string_view strID, const CPieceTexts& texts)
{
    std::vector<CMarkedPiece> pieces;
    if (PairMarkers(FindMarkerTexts(strPage), pieces))
        return false;
    const std::vector<CMarkedPiece> own = PiecesOf(pieces, strID);
    return own.size() == kPieceCount && own[0].Contents(strPage) == texts.m_strHead &&
           own[1].Contents(strPage) == texts.m_strMenu && own[2].Contents(strPage) == texts.m_strStart;
}

std::optional<CSplicedPage> SpliceMenu(std::string_view strPage, EPageEncoding eEncoding, const CPageLayout& layout,
                                       const std::vector<CMarkedPiece>& ownPieces, std::string_view strID,
                                       const CPieceTexts& texts, std::string& strProblem)
{
    std::vector<CEdit> edits;
    if (ownPieces.size() == kPieceCount) {
        const std::string* aTexts[kPieceCount] = {&texts.m_strHead, &texts.m_strMenu, &texts.m_strStart};
        for (size_t n = 0; n < kPieceCount; ++n)
            edits.push_back({ownPieces[n].m_begin.m_nEnd, ownPieces[n].m_end.m_nStart, *aTexts[n]});
        return Checked(Apply(strPage, std::move(edits)), false, eEncoding, strID, texts, strProblem);
    }
    if (!ownPieces.empty()) {
        strProblem = "it holds " + std::to_string(ownPieces.size()) + " marked pieces of " + std::string(strID) +
                     ", where vantra writes " + std::to_string(kPieceCount);
        return std::nullopt;
    }
    if (!layout.m_bHasPlace || !layout.m_strPlaceProblem.empty()) {
        strProblem = layout.m_strPlaceProblem;
        return std::nullopt;
    }
    const std::string_view strLineEnd = LineEndOf(strPage);
    const std::string_view strPlace = strPage.substr(layout.m_nPlaceStart, layout.m_nPlaceEnd - layout.m_nPlaceStart);
    CEdit menu;
    menu.m_nStart = layout.m_nPlaceStart;
    // Blanks alone are kept after the menu, so that a page whose place was empty comes back whole.
    menu.m_nEnd = IsBlankText(strPlace) ? layout.m_nPlaceStart : layout.m_nPlaceEnd;
    menu.m_strText = BeginMarker(strID) + texts.m_strMenu + EndMarker(strID);
    edits.push_back(LinePiece(strPage, layout.m_nHeadEnd, strID, texts.m_strHead, strLineEnd));
    edits.push_back(std::move(menu));
    edits.push_back(LinePiece(strPage, layout.m_nBodyEnd, strID, texts.m_strStart, strLineEnd));
    // A place that begins before the end of the head, or whose contents hold the body's end tag.
    if (Overlap(edits) || edits[0].m_nStart > edits[1].m_nStart || edits[2].m_nStart < edits[1].m_nEnd) {
        strProblem = "its place does not lie within the body";
        return std::nullopt;
    }
    return Checked(Apply(strPage, std::move(edits)), !IsBlankText(strPlace), eEncoding, strID, texts, strProblem);
}

std::string RemovePieces(std::string_view strPage, const std::vector<CMarkedPiece>& pieces)
{
    std::vector<CEdit> edits;
    for (const CMarkedPiece& piece : pieces) {
        CEdit edit{piece.m_begin.m_nStart, piece.m_end.m_nEnd, {}};
        const bool bOwnLines = edit.m_nStart == 0 || IsLineBreak(strPage[edit.m_nStart - 1]);
        if (bOwnLines && edit.m_nEnd < strPage.size()) {
            if (strPage.substr(edit.m_nEnd).starts_with("\r\n"))
                edit.m_nEnd += 2;
            else if (IsLineBreak(strPage[edit.m_nEnd]))
                edit.m_nEnd += 1;
        }
        edits.push_back(std::move(edit));
    }
    return Apply(strPage, std::move(edits));
}
