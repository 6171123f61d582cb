// The site pages of vantra pages --from: any text gives pages the project can keep, and those pages,
// handed to the module as its site-structure text, read back as the same pages with nothing left out.
#include "fuzz/FuzzChecks.h"
#include "host/ProjectSite.h"
#include "host/SiteStructureImport.h"
#include "platform/WideString.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::u16string strText = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(pData), nSize));
    const CSiteImport imported = SitePagesOfText(strText);
    Require(imported.m_LeftOut.size() <= imported.m_nLeftOut, "the lines left out are some of those counted");
    Require(CheckSitePages(imported.m_Pages).empty(), "the pages read are pages the project can keep");
    const CSiteImport again = SitePagesOfText(SiteStructureText(imported.m_Pages));
    Require(again.m_nLeftOut == 0, "the site text of the pages leaves nothing out");
    Require(again.m_Pages == imported.m_Pages, "the site text of the pages reads back as the same pages");
    return 0;
}
