// A page of a site, as vantra publish --into and unpublish read it: whatever the bytes, the menu's
// pieces that a splice writes are found again by the parser where they were put, and taking them
// out gives back the page byte for byte.
#include "fuzz/FuzzChecks.h"
#include "host/siteinto/MenuMarkers.h"
#include "host/siteinto/PageEncoding.h"
#include "host/siteinto/PageLayout.h"
#include "host/siteinto/PageSplice.h"

namespace {

bool ReadLayout(std::string_view strPage, EPageEncoding eEncoding, CPageLayout& layout,
                std::vector<CMarkedPiece>& pieces)
{
    if (ReadPageLayout(ParsablePageText(strPage, eEncoding), CPlaceSelector(), layout))
        return false;
    return !PairMarkers(layout.m_Markers, pieces);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string_view strPage(reinterpret_cast<const char*>(pData), nSize);
    EPageEncoding eEncoding = EPageEncoding::Undeclared;
    if (ReadPageEncoding(strPage, eEncoding) || InvalidBytesProblem(strPage, eEncoding))
        return 0;
    CPageLayout layout;
    std::vector<CMarkedPiece> pieces;
    if (!ReadLayout(strPage, eEncoding, layout, pieces))
        return 0;
    const std::string_view strEol = LineEndOf(strPage);
    const CPieceTexts texts{std::string(strEol) + "<style>h</style>" + std::string(strEol),
                            std::string(strEol) + "<div id=\"X\">m</div>" + std::string(strEol),
                            std::string(strEol) + "<script>s</script>" + std::string(strEol)};
    std::string strProblem;
    const std::optional<CSplicedPage> spliced =
        SpliceMenu(strPage, eEncoding, layout, PiecesOf(pieces, "X"), "X", texts, strProblem);
    if (!spliced)
        return 0;

    CPageLayout again;
    std::vector<CMarkedPiece> found;
    Require(ReadLayout(spliced->m_strPage, eEncoding, again, found), "the spliced page reads with its markers paired");
    const std::vector<CMarkedPiece> own = PiecesOf(found, "X");
    Require(own.size() == 3, "the parser finds the three pieces written");
    Require(own[0].Contents(spliced->m_strPage) == texts.m_strHead &&
                own[1].Contents(spliced->m_strPage) == texts.m_strMenu &&
                own[2].Contents(spliced->m_strPage) == texts.m_strStart,
            "each piece holds what was written");
    if (PiecesOf(pieces, "X").empty() && !spliced->m_bReplacedPlace)
        Require(RemovePieces(spliced->m_strPage, own) == strPage, "taking the pieces out gives the page back");
    return 0;
}
