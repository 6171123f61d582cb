// A menu in its JSON form, as vantra import and vantra new --from read it.
#include "extension/CorvaneExtension.h"
#include "fuzz/FuzzChecks.h"
#include "fuzz/PublishedLinks.h"
#include "host/menudata/LinkRules.h"
#include "host/menudata/MenuJson.h"

namespace {

const std::vector<uint8_t>& NewObjectBlock()
{
    static const std::vector<uint8_t> s_Block = [] {
        CCorvaneExtension object;
        return StoredBytes(object);
    }();
    return s_Block;
}

// The import's outcome: the block and identifier, or the refusal with its place.
struct COutcome {
    CImportedMenu imported;
    std::string strRefusal;
};

COutcome Import(const uint8_t* pData, size_t nSize, bool bReadPlainItems)
{
    std::vector<uint8_t> json(pData, pData + nSize);
    CMenuJsonLimits limits;
    limits.m_bReadPlainItems = bReadPlainItems;
    COutcome outcome;
    try {
        outcome.imported = ImportMenuJson(json, NewObjectBlock(), limits);
    } catch (const CMenuJsonError& e) {
        outcome.strRefusal =
            std::to_string(e.m_nLine) + ":" + std::to_string(e.m_nColumn) + ": " + e.m_strPath + ": " + e.what();
    }
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // The plain list's own reader decides nothing: the parser alone gives the same block or refusal.
    const COutcome outcome = Import(pData, nSize, true);
    const COutcome parsed = Import(pData, nSize, false);
    Require(outcome.strRefusal == parsed.strRefusal, "plain and parsed reading refuse alike");
    Require(outcome.imported.m_Block == parsed.imported.m_Block && outcome.imported.m_nID == parsed.imported.m_nID,
            "plain and parsed reading give the same block");
    if (!outcome.strRefusal.empty())
        return 0;
    const CImportedMenu& imported = outcome.imported;
    // Whatever import accepts, the module loads whole, and its JSON comes back as the same block.
    CCorvaneExtension object;
    Require(LoadBytes(object, imported.m_Block) == ELoadResult::whole, "an imported block loads whole");
    const std::vector<uint8_t> stored = StoredBytes(object);
    std::vector<std::string> warnings;
    std::string strJson = ExportMenuJson(stored, warnings);
    std::vector<uint8_t> exported(strJson.begin(), strJson.end());
    Require(ImportMenuJson(exported, NewObjectBlock()).m_Block == stored, "an exported menu imports as its block");

    // Every link is kept as it came, and each one that runs script on the published page, as a
    // browser reads it, is one the import names.
    const std::vector<CItemRecord> items = ReadSettingsBlock(stored).m_Items;
    const std::vector<CItemRecord> importedItems = ReadSettingsBlock(imported.m_Block).m_Items;
    Require(items.size() == importedItems.size(), "the module keeps every imported item");
    const std::vector<std::string> schemes = PublishedLinks::AnchorSchemes(object.GetHtml(u""));
    Require(schemes.size() == items.size(), "the published markup holds one link for each item");
    for (size_t n = 0; n < items.size(); ++n) {
        Require(items[n].m_strURL == importedItems[n].m_strURL, "an imported link is kept byte for byte");
        if (PublishedLinks::RunsScript(schemes[n]))
            Require(LinkRisk(items[n].m_strURL) == ELinkRisk::Script, "a link that runs script is named");
    }
    return 0;
}
