// The page output on a large menu, against memcpy of the same bytes measured in the same run, and
// against itself on ten times the items and on a hundredth of them. The ratio counters are what
// counts, not the times.
//   vs_memcpy          time of the call / time of memcpy of the bytes it returns into a new buffer,
//                      which a call that returns new text has to fill too: with the allocator's
//                      defaults a large one is fresh memory whose pages fault in, tuned it is memory
//                      the last call freed (goals: GetHtml at most 4, GetCSS at most 10)
//   vs_memcpy_reused   the same against memcpy into a buffer touched beforehand, the copy alone
//   vs_copy            GetHtml: time of the call / time of copying its result into a new string
//   in_cache.vs_memcpy GetHtml on about 10,000 items, whose tree and text stay in the cache, against
//                      memcpy of its output into a new buffer
//   in_cache_over_large  that ratio / the ratio on the large tree, both in one run (goal: at most 2)
//   ratio_10x          time on ten times the items / time on the base tree (goal: at most 12)
// The style rules do not depend on the items, so only the markup is measured at other sizes.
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

// The items of the four levels as the shared benchmark tree has them, each level's count per parent.
std::unique_ptr<CCorvaneExtension> MakeObject(const std::vector<size_t>& fanOut)
{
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

// About 1,000,000 items in four levels; nScale multiplies the top level.
std::unique_ptr<CCorvaneExtension> MakeScaledObject(size_t nScale)
{
    std::vector<size_t> fanOut = BenchTreeFanOut();
    fanOut[0] *= nScale;
    return MakeObject(fanOut);
}

CCorvaneExtension& BaseObject()
{
    static std::unique_ptr<CCorvaneExtension> s_pObject = MakeScaledObject(1);
    return *s_pObject;
}

// The base tree's two lower levels under a single item of each upper one: about 10,000 items of the
// same kinds, which stay in the cache from one call to the next.
CCorvaneExtension& InCacheObject()
{
    static std::unique_ptr<CCorvaneExtension> s_pObject = [] {
        std::vector<size_t> fanOut = BenchTreeFanOut();
        fanOut[0] = fanOut[1] = 1;
        return MakeObject(fanOut);
    }();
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

// Where a memcpy from pSource starts in pTarget: half a page away from the source's offset
// within its page, since equal offsets would slow memcpy down by 4 KiB aliasing and flatter the output.
char* MisalignedTarget(char* pTarget, const void* pSource)
{
    const uintptr_t nSourceOffset = reinterpret_cast<uintptr_t>(pSource) % 4096;
    const uintptr_t nTargetOffset = reinterpret_cast<uintptr_t>(pTarget) % 4096;
    return pTarget + (nSourceOffset + 2048 + 4096 - nTargetOffset) % 4096;
}

// memcpy of the text's bytes into a buffer touched beforehand, so that only the copy is timed.
double MemcpyReusedSecondsPerCall(const std::u16string& strText, int nCalls)
{
    const size_t nBytes = strText.size() * sizeof(char16_t);
    std::vector<char> buffer(nBytes + 8192, 1);
    char* pTarget = MisalignedTarget(buffer.data(), strText.data());
    return BestSecondsPerCall(
        [&] {
            std::memcpy(pTarget, strText.data(), nBytes);
            benchmark::DoNotOptimize(pTarget);
            benchmark::ClobberMemory();
        },
        5, nCalls);
}

// memcpy of the text's bytes into a buffer allocated for it and freed after, as the memory of a
// returned text is: the allocator's settings decide whether its pages are fresh.
double MemcpyNewSecondsPerCall(const std::u16string& strText, int nCalls)
{
    const size_t nBytes = strText.size() * sizeof(char16_t);
    return BestSecondsPerCall(
        [&] {
            const std::unique_ptr<char[]> pBuffer(new char[nBytes + 4096]);
            char* pTarget = MisalignedTarget(pBuffer.get(), strText.data());
            std::memcpy(pTarget, strText.data(), nBytes);
            benchmark::DoNotOptimize(pTarget);
            benchmark::ClobberMemory();
        },
        5, nCalls);
}

struct COutputRatios {
    double dOutput;
    double dVsMemcpy;
    double dVsMemcpyReused;
};

// strSample is what output() returns.
COutputRatios MeasureAgainstMemcpy(const std::function<std::u16string()>& output, const std::u16string& strSample,
                                   int nCalls)
{
    const double dOutput = BestSecondsPerCall([&] { benchmark::DoNotOptimize(output()); }, 3, nCalls);
    return {dOutput, dOutput / MemcpyNewSecondsPerCall(strSample, nCalls),
            dOutput / MemcpyReusedSecondsPerCall(strSample, nCalls)};
}

void ReportAgainstMemcpy(benchmark::State& state, const std::function<std::u16string()>& output, int nCalls,
                         bool bAgainstCopy, double dGoal)
{
    if (state.range(0) != 0)
        KeepFreedMemoryWithTheProcess();
    const std::u16string strSample = output();
    COutputRatios ratios{};
    for (auto _ : state) {
        ratios = MeasureAgainstMemcpy(output, strSample, nCalls);
        state.SetIterationTime(ratios.dOutput);
    }
    ReportAtMost(state, "vs_memcpy", ratios.dVsMemcpy, dGoal);
    state.counters["vs_memcpy_reused"] = ratios.dVsMemcpyReused;
    if (bAgainstCopy) {
        const double dCopy =
            BestSecondsPerCall([&] { benchmark::DoNotOptimize(std::u16string(strSample)); }, 3, nCalls);
        state.counters["vs_copy"] = ratios.dOutput / dCopy;
    }
    state.counters["out_bytes"] = static_cast<double>(strSample.size() * sizeof(char16_t));
    state.counters["items"] = BaseObject().GetURLCount();
}

// The large tree's ratio and the in-cache tree's, measured side by side.
void ReportInCache(benchmark::State& state)
{
    if (state.range(0) != 0)
        KeepFreedMemoryWithTheProcess();
    CCorvaneExtension& large = BaseObject();
    CCorvaneExtension& small = InCacheObject();
    // As many calls on the small tree as take about as long as one on the large one.
    const int nSmallCalls = static_cast<int>(std::max<size_t>(1, large.GetURLCount() / small.GetURLCount()));
    const std::u16string strLarge = large.GetHtml(u"");
    const std::u16string strSmall = small.GetHtml(u"");
    COutputRatios largeRatios{};
    COutputRatios smallRatios{};
    for (auto _ : state) {
        largeRatios = MeasureAgainstMemcpy([&] { return large.GetHtml(u""); }, strLarge, 1);
        smallRatios = MeasureAgainstMemcpy([&] { return small.GetHtml(u""); }, strSmall, nSmallCalls);
        state.SetIterationTime(largeRatios.dOutput + smallRatios.dOutput);
    }
    state.counters["vs_memcpy"] = largeRatios.dVsMemcpy;
    state.counters["in_cache.vs_memcpy"] = smallRatios.dVsMemcpy;
    ReportAtMost(state, "in_cache_over_large", smallRatios.dVsMemcpy / largeRatios.dVsMemcpy, 2);
    state.counters["in_cache.items"] = small.GetURLCount();
}

void ReportScaling(benchmark::State& state, const std::function<std::u16string(CCorvaneExtension&)>& output, int nCalls)
{
    if (state.range(0) != 0)
        KeepFreedMemoryWithTheProcess();
    std::unique_ptr<CCorvaneExtension> pLarge = MakeScaledObject(10);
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

void BM_GetHtmlInCache(benchmark::State& state)
{
    ReportInCache(state);
}

}  // namespace

BENCHMARK(BM_GetHtml)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetHtmlInCache)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCSS)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetHtmlTenTimesTheItems)->Arg(0)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetHtml)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetHtmlInCache)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCSS)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetHtmlTenTimesTheItems)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
