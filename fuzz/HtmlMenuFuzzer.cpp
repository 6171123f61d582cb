// An HTML page or fragment, as vantra import --html reads it.
#include "BlockBuilder.h"
#include "CorvaneExtension.h"
#include "FuzzChecks.h"
#include "HtmlMenu.h"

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
    return 0;
}
