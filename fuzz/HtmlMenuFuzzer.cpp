// An HTML page or fragment, as vantra import --html reads it.
#include "extension/CorvaneExtension.h"
#include "fuzz/FuzzChecks.h"
#include "fuzz/PublishedLinks.h"
#include "host/menudata/HtmlMenu.h"
#include "host/menudata/LinkRules.h"
#include "model/BlockBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CHtmlMenuLimits limits;
    limits.m_nMaxParserBytes = 256 << 20;  // well within libFuzzer's memory limit
    CBlockBuilder writer;
    const std::string_view strPage(reinterpret_cast<const char*>(pData), nSize);
    try {
        ReadHtmlMenu(strPage, std::nullopt, writer, limits);
        ReadHtmlMenu(strPage, std::string("nav"), writer, limits);
    } catch (const CHtmlMenuError&) {
        return 0;
    }
    // Both lists went into one block, one after the other, and the module loads it whole.
    CCorvaneExtension fresh;
    const std::vector<uint8_t> block = writer.Finish(ReadSettingsBlock(StoredBytes(fresh)));
    CCorvaneExtension object;
    Require(LoadBytes(object, block) == ELoadResult::whole, "the items of a page load whole");

    // No link of someone else's page publishes a file of this machine or runs script: neither as
    // the importer judges the links it kept, nor as a browser reads the published page.
    for (const CItemRecord& item : ReadSettingsBlock(block).m_Items)
        Require(LinkRisk(item.m_strURL) == ELinkRisk::None, "an imported link neither copies a file nor runs script");
    for (const std::string& strScheme : PublishedLinks::AnchorSchemes(object.GetHtml(u"")))
        Require(!PublishedLinks::RunsScript(strScheme) && strScheme != "file",
                "a published link of an imported page neither runs script nor opens a local file");
    return 0;
}
