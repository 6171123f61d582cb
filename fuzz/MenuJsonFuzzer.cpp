// A menu in its JSON form, as vantra import and vantra new --from read it.
#include "CorvaneExtension.h"
#include "FuzzChecks.h"
#include "MenuJson.h"

namespace {

const std::vector<uint8_t>& NewObjectBlock()
{
    static const std::vector<uint8_t> s_Block = [] {
        CCorvaneExtension object;
        return StoredBytes(object);
    }();
    return s_Block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    std::vector<uint8_t> json(pData, pData + nSize);
    CImportedMenu imported;
    try {
        imported = ImportMenuJson(json, NewObjectBlock());
    } catch (const CMenuJsonError&) {
        return 0;
    }
    // Whatever import accepts, the module loads whole, and its JSON comes back as the same block.
    CCorvaneExtension object;
    Require(LoadBytes(object, imported.m_Block) == ELoadResult::whole, "an imported block loads whole");
    const std::vector<uint8_t> stored = StoredBytes(object);
    std::vector<std::string> warnings;
    std::string strJson = ExportMenuJson(stored, warnings);
    std::vector<uint8_t> exported(strJson.begin(), strJson.end());
    Require(ImportMenuJson(exported, NewObjectBlock()).m_Block == stored, "an exported menu imports as its block");
    return 0;
}
