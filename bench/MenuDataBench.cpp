// Export and import of a menu of about 1,000,000 items against storing and loading its settings block,
// measured in the same run; the ratio counters are what counts, not the times.
//   export_over_store   Serialize storing, then the block as JSON / Serialize storing (goal: at most 3)
//   import_over_load    the JSON as a block, then Serialize loading it / Serialize loading (goal: at most 3)
//   ..._10k             the same ratio for a menu of 10,110 items, whose block and JSON stay in the
//                       cache, each side run a hundred times; ..._10k_vs_1m is that ratio over the one
//                       of the large menu (goal: at most 2), so that small menus pay no start-up cost
//                       that the large one hides
//   html_over_parse     the items of a 100,000-entry list of three levels, read from its page into a
//                       block and loaded / gumbo's own parse of the page (goal: at most 3)
//   READER_over_load    a JSON reader alone over the same text / Serialize loading: how the readers
//                       that were candidates compare (nlohmann's tree, nlohmann's events, simdjson)
// VANTRA_BENCH_QUICK=1 shrinks the trees for a smoke run.
#include "bench/BenchGoal.h"
#include "bench/BenchTree.h"
#include "extension/CorvaneExtension.h"
#include "host/menudata/HtmlMenu.h"
#include "host/menudata/MenuJson.h"
#include "model/BlockBuilder.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <memory>

namespace {

using CClock = std::chrono::steady_clock;

double Seconds(CClock::time_point start)
{
    return std::chrono::duration<double>(CClock::now() - start).count();
}

std::vector<uint8_t> Store(CCorvaneExtension& object)
{
    std::vector<uint8_t> block;
    CArchive ar(block);
    object.Serialize(ar);
    ar.Flush();
    return block;
}

class CBenchData {
public:
    explicit CBenchData(const std::vector<size_t>& fanOut)
    {
        CCorvaneExtension source;
        source.SetMenuItems(MakeBenchTree(fanOut));
        m_Block = Store(source);
        std::vector<std::string> warnings;
        m_strJson = ExportMenuJson(m_Block, warnings);
        CCorvaneExtension fresh;
        m_NewObject = Store(fresh);
        m_nItems = static_cast<size_t>(source.GetURLCount());
    }

    std::vector<uint8_t> m_Block;
    std::vector<uint8_t> m_NewObject;
    std::string m_strJson;
    size_t m_nItems = 0;
};

const CBenchData& Data()
{
    static const CBenchData s_data(BenchTreeFanOut());
    return s_data;
}

// 10,110 items in the large menu's four levels.
const CBenchData& SmallData()
{
    static const CBenchData s_data(IsQuickBenchRun() ? std::vector<size_t>{2, 5, 5, 5}
                                                     : std::vector<size_t>{10, 10, 10, 9});
    return s_data;
}

// Rounds of the small menu per iteration, so that its sides take about as long as the large one's.
int SmallRounds()
{
    return IsQuickBenchRun() ? 2 : 100;
}

// Freed memory stays with the process, as in a long-running host, so that neither side of a ratio pays
// for the other's pages being returned to the system and faulted in again. Each benchmark runs with
// the allocator's defaults (argument 0), then so tuned (1); tuning cannot be undone, so the tuned
// runs come last.
void KeepFreedMemory(const benchmark::State& state)
{
    if (state.range(0) == 0)
        return;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
}

// The small blocks that a torn-down menu leaves are merged by the allocator at its next large request;
// one made here, outside the timing, keeps that work from landing on whatever is timed next.
void SettleFreedBlocks()
{
    std::free(std::malloc(4 << 20));
}

double TimeLoad(const std::vector<uint8_t>& block)
{
    double dSeconds = 0;
    {
        auto pObject = std::make_unique<CCorvaneExtension>();
        const auto start = CClock::now();
        CArchive ar{std::span<const uint8_t>(block)};
        pObject->Serialize(ar);
        dSeconds = Seconds(start);
    }
    SettleFreedBlocks();
    return dSeconds;
}

// One untimed run of each side first, so that both take memory the process already has, whichever
// benchmark ran before.
void WarmUp(const std::function<void()>& run)
{
    run();
    SettleFreedBlocks();
}

// The seconds of each side: the store alone, and the export as vantra exports, a store and its JSON.
struct CSides {
    double dBase = 0;
    double dMeasured = 0;
};

CSides& operator+=(CSides& sides, const CSides& more)
{
    sides.dBase += more.dBase;
    sides.dMeasured += more.dMeasured;
    return sides;
}

CSides TimeExportAgainstStore(CCorvaneExtension& object, size_t& nJsonBytes)
{
    CSides sides;
    const auto startStore = CClock::now();
    std::vector<uint8_t> block = Store(object);
    benchmark::DoNotOptimize(block.data());
    sides.dBase = Seconds(startStore);
    block = {};

    const auto startExport = CClock::now();
    std::vector<std::string> warnings;
    const std::string strJson = ExportMenuJson(Store(object), warnings);
    benchmark::DoNotOptimize(strJson.data());
    sides.dMeasured = Seconds(startExport);
    nJsonBytes = strJson.size();
    return sides;
}

std::unique_ptr<CCorvaneExtension> LoadedObject(const CBenchData& data)
{
    auto pObject = std::make_unique<CCorvaneExtension>();
    CArchive ar{std::span<const uint8_t>(data.m_Block)};
    pObject->Serialize(ar);
    return pObject;
}

void BM_ExportAgainstStore(benchmark::State& state)
{
    KeepFreedMemory(state);
    const std::unique_ptr<CCorvaneExtension> pObject = LoadedObject(Data());
    const std::unique_ptr<CCorvaneExtension> pSmall = LoadedObject(SmallData());
    size_t nJsonBytes = 0;
    WarmUp([&] { TimeExportAgainstStore(*pObject, nJsonBytes); });
    CSides large;
    CSides small;
    for (auto _ : state) {
        large += TimeExportAgainstStore(*pObject, nJsonBytes);
        SettleFreedBlocks();
        size_t nSmallBytes = 0;
        for (int n = 0; n < SmallRounds(); ++n)
            small += TimeExportAgainstStore(*pSmall, nSmallBytes);
    }
    state.counters["items"] = static_cast<double>(Data().m_nItems);
    state.counters["json_MB"] = static_cast<double>(nJsonBytes) / 1e6;
    const double dLarge = large.dMeasured / large.dBase;
    const double dSmall = small.dMeasured / small.dBase;
    ReportAtMost(state, "export_over_store", dLarge, 3);
    state.counters["export_over_store_10k"] = dSmall;
    ReportAtMost(state, "export_over_store_10k_vs_1m", dSmall / dLarge, 2);
}

// The seconds of each side: Serialize loading the block, and the import as vantra imports, the JSON
// read into a block that Serialize then loads. dToBlock is the first part of the import.
CSides TimeImportAgainstLoad(const CBenchData& data, double& dToBlock, bool& bSame)
{
    CSides sides;
    sides.dBase = TimeLoad(data.m_Block);

    // As vantra reads a file: into a buffer with room to spare at its end.
    std::vector<uint8_t> json;
    json.reserve(data.m_strJson.size() + 64);
    json.assign(data.m_strJson.begin(), data.m_strJson.end());
    auto pObject = std::make_unique<CCorvaneExtension>();
    const auto startImport = CClock::now();
    const CImportedMenu imported = ImportMenuJson(json, data.m_NewObject);
    dToBlock += Seconds(startImport);
    CArchive ar{std::span<const uint8_t>(imported.m_Block)};
    pObject->Serialize(ar);
    sides.dMeasured = Seconds(startImport);
    bSame = bSame && imported.m_Block == data.m_Block;
    pObject.reset();
    SettleFreedBlocks();
    return sides;
}

void BM_ImportAgainstLoad(benchmark::State& state)
{
    KeepFreedMemory(state);
    double dToBlock = 0;
    bool bSame = true;
    WarmUp([&] { TimeImportAgainstLoad(Data(), dToBlock, bSame); });
    dToBlock = 0;
    double dSmallToBlock = 0;
    CSides large;
    CSides small;
    for (auto _ : state) {
        large += TimeImportAgainstLoad(Data(), dToBlock, bSame);
        for (int n = 0; n < SmallRounds(); ++n)
            small += TimeImportAgainstLoad(SmallData(), dSmallToBlock, bSame);
    }
    if (!bSame)
        state.SkipWithError("an imported block differs from the exported one");
    const double dLarge = large.dMeasured / large.dBase;
    const double dSmall = small.dMeasured / small.dBase;
    ReportAtMost(state, "import_over_load", dLarge, 3);
    state.counters["import_over_load_10k"] = dSmall;
    ReportAtMost(state, "import_over_load_10k_vs_1m", dSmall / dLarge, 2);
    const auto nIterations = static_cast<double>(state.iterations());
    state.counters["load_ms"] = large.dBase * 1000 / nIterations;
    state.counters["import_ms"] = large.dMeasured * 1000 / nIterations;
    state.counters["json_to_block_ms"] = dToBlock * 1000 / nIterations;
}

class CNullSax : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t& strValue) override { return !strValue.empty() || true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

// Every string of every item visited, as an importer must.
size_t WalkItems(simdjson::ondemand::array items)
{
    size_t nBytes = 0;
    for (auto element : items) {
        simdjson::ondemand::object item = element.get_object();
        for (auto field : item) {
            simdjson::ondemand::raw_json_string key = field.key();
            if (key == "children") {
                nBytes += WalkItems(field.value().get_array());
            } else if (key == "expanded") {
                nBytes += field.value().get_bool().value() ? 1 : 0;
            } else {
                nBytes += field.value().get_string().value().size();
            }
        }
    }
    return nBytes;
}

void BM_JsonReadersAgainstLoad(benchmark::State& state)
{
    KeepFreedMemory(state);
    const std::string& strJson = Data().m_strJson;
    const simdjson::padded_string padded(strJson);
    double dLoad = 0;
    double dTree = 0;
    double dEvents = 0;
    double dOnDemand = 0;
    for (auto _ : state) {
        dLoad += TimeLoad(Data().m_Block);

        auto start = CClock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(strJson).size());
        dTree += Seconds(start);

        start = CClock::now();
        CNullSax sax;
        benchmark::DoNotOptimize(nlohmann::json::sax_parse(strJson, &sax));
        dEvents += Seconds(start);

        start = CClock::now();
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document document = parser.iterate(padded);
        benchmark::DoNotOptimize(WalkItems(document["items"].get_array()));
        dOnDemand += Seconds(start);
    }
    state.counters["nlohmann_tree_over_load"] = dTree / dLoad;
    state.counters["nlohmann_events_over_load"] = dEvents / dLoad;
    state.counters["simdjson_ondemand_over_load"] = dOnDemand / dLoad;
}

// A page with a menu of ten top-level entries, a hundred under each and 99 under each of those, as
// the drill-down menus of other makes write it: links with icons in the first level, targets on some.
std::string HtmlListPage()
{
    const size_t nTop = IsQuickBenchRun() ? 2 : 10;
    std::string strPage = "<!DOCTYPE html><html><head><title>Menu</title></head><body><nav><ul class=\"menu\">\n";
    for (size_t t = 0; t < nTop; ++t) {
        strPage += "<li><a href=\"top" + std::to_string(t) + ".html\"><i class=\"fa fa-home\"></i> Top &amp; " +
                   std::to_string(t) + "</a>\n<ul>\n";
        for (size_t m = 0; m < 100; ++m) {
            strPage += "  <li><a href=\"#\">Section " + std::to_string(t) + "." + std::to_string(m) + "</a>\n  <ul>\n";
            for (size_t l = 0; l < 99; ++l)
                strPage += "    <li><a href=\"page" + std::to_string(l) + ".html\" target=\"_blank\">Page " +
                           std::to_string(l) + " of the section</a></li>\n";
            strPage += "  </ul></li>\n";
        }
        strPage += "</ul></li>\n";
    }
    return strPage + "</ul></nav></body></html>\n";
}

void BM_HtmlImportAgainstParse(benchmark::State& state)
{
    KeepFreedMemory(state);
    const std::string strPage = HtmlListPage();
    const CBlockSettings newObject = ReadSettingsBlock(Data().m_NewObject);
    double dParse = 0;
    double dImport = 0;
    size_t nItems = 0;
    for (auto _ : state) {
        auto start = CClock::now();
        GumboOutput* pOutput = gumbo_parse_with_options(&kGumboDefaultOptions, strPage.data(), strPage.size());
        dParse += Seconds(start);
        gumbo_destroy_output(&kGumboDefaultOptions, pOutput);
        SettleFreedBlocks();

        auto pObject = std::make_unique<CCorvaneExtension>();
        start = CClock::now();
        CBlockBuilder writer(strPage.size());
        ReadHtmlMenu(strPage, std::nullopt, writer);
        const std::vector<uint8_t> block = writer.Finish(newObject);
        CArchive ar{std::span<const uint8_t>(block)};
        pObject->Serialize(ar);
        dImport += Seconds(start);
        nItems = static_cast<size_t>(pObject->GetURLCount());
        pObject.reset();
        SettleFreedBlocks();
    }
    state.counters["entries"] = static_cast<double>(nItems);
    state.counters["page_MB"] = static_cast<double>(strPage.size()) / 1e6;
    ReportAtMost(state, "html_over_parse", dImport / dParse, 3);
}

}  // namespace

BENCHMARK(BM_HtmlImportAgainstParse)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportAgainstStore)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportAgainstLoad)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JsonReadersAgainstLoad)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_HtmlImportAgainstParse)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportAgainstStore)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportAgainstLoad)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JsonReadersAgainstLoad)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
