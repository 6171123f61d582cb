// The page output on a large menu, against memcpy of the same bytes measured in the same run, and
// against itself on ten times the items. The ratio counters are what counts, not the times.
//   vs_memcpy   time of the call / time of memcpy over the bytes it returns (goals: GetHtml at most
//               4, GetCSS at most 10)
//   vs_copy     GetHtml: time of the call / time of copying its result into a new string, the floor
//               of any call that returns that much new text, fresh memory and its page faults included
//   ratio_10x   time on ten times the items / time on the base tree (goal: at most 12)
// The style rules do not depend on the items, so only the markup is measured at ten times the items.
// VANTRA_BENCH_QUICK=1 shrinks the trees for a smoke run.
#include "bench/BenchGoal.h"
#include "bench/BenchTree.h"
#include "extension/CorvaneExtension.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <climits>
#include <malloc.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using CClock = std::chrono::steady_clock;

// The shape of the shared benchmark tree, but captions of two or three words as menus have them, so
// that their blanks are encoded; a third of the items with a link, one in fifty with an icon.
void FillLevel(std::vector<CMenuItem>& items, const std::vector<size_t>& fanOut, size_t nLevel, std::mt19937& random,
               size_t& nCounter)
{
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<size_t> wordLength(3, 9);
    auto word = [&] {
        std::u16string strWord(wordLength(random), u'a');
        for (char16_t& ch : strWord)
            ch = static_cast<char16_t>(u'a' + letter(random));
        return strWord;
    };
    items.resize(fanOut[nLevel]);
    for (CMenuItem& item : items) {
        item.m_strText = word() + u" " + word() + (nCounter % 2 ? u" " + word() : u"");
        if (nCounter % 3 == 0)
            item.m_strURL = u"https://example.org/" + word() + u".html";
        if (nCounter % 50 == 0)
            item.m_strIcon = u"star";
        ++nCounter;
        if (nLevel + 1 < fanOut.size())
            FillLevel(item.m_Children, fanOut, nLevel + 1, random, nCounter);
    }
}

// About 1,000,000 items in four levels; nScale multiplies the top level.
std::unique_ptr<CCorvaneExtension> MakeObject(size_t nScale)
{
    std::vector<size_t> fanOut = BenchTreeFanOut();
    fanOut[0] *= nScale;
    auto pObject = std::make_unique<CCorvaneExtension>();
    std::mt19937 random(42);
    size_t nCounter = 0;
    std::vector<CMenuItem> items;
    FillLevel(items, fanOut, 0, random, nCounter);
    pObject->SetMenuItems(std::move(items));
    // Stored and loaded again, so that its texts lie in memory as those of an opened project do.
    std::vector<uint8_t> block;
    CArchive store(block);
    pObject->Serialize(store);
    store.Flush();
    auto pLoaded = std::make_unique<CCorvaneExtension>();
    CArchive load{std::span<const uint8_t>(block)};
    pLoaded->Serialize(load);
    return pLoaded;
}

CCorvaneExtension& BaseObject()
{
    static std::unique_ptr<CCorvaneExtension> s_pObject = MakeObject(1);
    return *s_pObject;
}

// A large result is mapped fresh from the system on every call unless freed memory stays with the
// process; kept, the ratios measure writing the text rather than page faults, and the base and the
// ten-times tree run under the same conditions. Each benchmark runs with the allocator's defaults
// (argument 0) and then so tuned (1); tuning cannot be undone, so the tuned runs come last.
void KeepFreedMemoryWithTheProcess()
{
    mallopt(M_MMAP_MAX, 0);  // every block from the heap: a mapped one goes back when freed
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
}

// The best of nRounds runs of nCalls calls, in seconds per call: the least disturbed measurement.
double BestSecondsPerCall(const std::function<void()>& call, int nRounds, int nCalls)
{
    double dBest = 1e300;
    for (int nRound = 0; nRound < nRounds; ++nRound) {
        const auto start = CClock::now();
        for (int n = 0; n < nCalls; ++n)
            call();
        dBest = std::min(dBest, std::chrono::duration<double>(CClock::now() - start).count() / nCalls);
    }
    return dBest;
}

// memcpy of the text's bytes into a buffer touched beforehand, so that only the copy is timed. The
// target starts half a page away from the source's offset within its page: equal offsets would
// slow memcpy down by 4 KiB aliasing and flatter the output.
double MemcpySecondsPerCall(const std::u16string& strText, int nCalls)
{
    const size_t nBytes = strText.size() * sizeof(char16_t);
    std::vector<char> buffer(nBytes + 8192, 1);
    const uintptr_t nSourceOffset = reinterpret_cast<uintptr_t>(strText.data()) % 4096;
    const uintptr_t nBufferOffset = reinterpret_cast<uintptr_t>(buffer.data()) % 4096;
    char* pTarget = buffer.data() + (nSourceOffset + 2048 + 4096 - nBufferOffset) % 4096;
    return BestSecondsPerCall(
        [&] {
            std::memcpy(pTarget, strText.data(), nBytes);
            benchmark::DoNotOptimize(pTarget);
            benchmark::ClobberMemory();
        },
        5, nCalls);
}

void ReportAgainstMemcpy(benchmark::State& state, const std::function<std::u16string()>& output, int nCalls,
                         bool bAgainstCopy, double dGoal)
{
    if (state.range(0) != 0)
        KeepFreedMemoryWithTheProcess();
    const std::u16string strSample = output();
    double dOutput = 0;
    for (auto _ : state) {
        dOutput = BestSecondsPerCall([&] { benchmark::DoNotOptimize(output()); }, 3, nCalls);
        state.SetIterationTime(dOutput);
    }
    const double dMemcpy = MemcpySecondsPerCall(strSample, nCalls);
    ReportAtMost(state, "vs_memcpy", dOutput / dMemcpy, dGoal);
    if (bAgainstCopy) {
        const double dCopy =
            BestSecondsPerCall([&] { benchmark::DoNotOptimize(std::u16string(strSample)); }, 3, nCalls);
        state.counters["vs_copy"] = dOutput / dCopy;
    }
    state.counters["out_bytes"] = static_cast<double>(strSample.size() * sizeof(char16_t));
    state.counters["items"] = BaseObject().GetURLCount();
}

void ReportScaling(benchmark::State& state, const std::function<std::u16string(CCorvaneExtension&)>& output, int nCalls)
{
    if (state.range(0) != 0)
        KeepFreedMemoryWithTheProcess();
    std::unique_ptr<CCorvaneExtension> pLarge = MakeObject(10);
    double dBase = 0;
    double dLarge = 0;
    for (auto _ : state) {
        dBase = BestSecondsPerCall([&] { benchmark::DoNotOptimize(output(BaseObject())); }, 3, nCalls);
        dLarge = BestSecondsPerCall([&] { benchmark::DoNotOptimize(output(*pLarge)); }, 3, nCalls);
        state.SetIterationTime(dBase + dLarge);
    }
    ReportAtMost(state, "ratio_10x", dLarge / dBase, 12);
    state.counters["items_ratio"] = static_cast<double>(pLarge->GetURLCount()) / BaseObject().GetURLCount();
}

void BM_GetHtml(benchmark::State& state)
{
    ReportAgainstMemcpy(
        state, [] { return BaseObject().GetHtml(u""); }, 1, true, 4);
}

void BM_GetCSS(benchmark::State& state)
{
    ReportAgainstMemcpy(
        state, [] { return BaseObject().GetCSS(); }, 20000, false, 10);
}

void BM_GetHtmlTenTimesTheItems(benchmark::State& state)
{
    ReportScaling(
        state, [](CCorvaneExtension& object) { return object.GetHtml(u""); }, 1);
}

}  // namespace

BENCHMARK(BM_GetHtml)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCSS)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetHtmlTenTimesTheItems)->Arg(0)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetHtml)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCSS)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetHtmlTenTimesTheItems)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
