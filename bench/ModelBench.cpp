// Loading, storing and link enumeration of a large menu, each against its floor measured in the same
// run; the ratio counters are what counts, not the times. Benchmarks that keep freed memory with the
// process run a second time so tuned, after every run with the allocator's default settings.
// Each ratio is measured on a menu of about 10^6 items and, in the same benchmark, on one of about
// 10^4 that stays in the cache, timed over many rounds; NAME_1e4 is the small menu's ratio and
// NAME_1e4_over_1e6 compares it with the large one's (goal: at most 2).
#include "bench/BenchGoal.h"
#include "bench/BenchTree.h"
#include "extension/CorvaneExtension.h"
#include "platform/CompactStringArena.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using CClock = std::chrono::steady_clock;

// The large menu of BenchTree.h, and a small one of the same shape.
std::vector<size_t> SmallTreeFanOut()
{
    return IsQuickBenchRun() ? std::vector<size_t>{2, 3, 4, 5} : std::vector<size_t>{10, 10, 10, 9};
}

// Rounds of the small menu per round of the large one, so that both time about as many items.
int SmallTreeRounds()
{
    return IsQuickBenchRun() ? 10 : 100;
}

class CBenchData {
public:
    explicit CBenchData(const std::vector<size_t>& fanOut)
    {
        CCorvaneExtension source;
        source.SetMenuItems(MakeBenchTree(fanOut));
        CArchive ar(m_Block);
        source.Serialize(ar);
        ar.Flush();
        FlattenStrings(source.GetMenuItems());
        m_nTopLevelItems = source.GetMenuItems().size();
        m_nItems = static_cast<size_t>(source.GetURLCount());
    }

    std::vector<uint8_t> m_Block;
    // Every string of every item in pre-order, back to back, with their lengths, and each item's flag
    // and child count: the input of the load's floor.
    std::vector<char16_t> m_Flat;
    std::vector<size_t> m_Lengths;
    std::vector<int32_t> m_Flags;
    std::vector<size_t> m_ChildCounts;
    size_t m_nTopLevelItems = 0;
    size_t m_nStringBytes = 0;
    size_t m_nItems = 0;

private:
    void FlattenStrings(const std::vector<CMenuItem>& items)
    {
        for (const CMenuItem& item : items) {
            for (const CCompactString* pString :
                 {&item.m_strText, &item.m_strURL, &item.m_strTarget, &item.m_strIcon, &item.m_strName}) {
                m_Flat.insert(m_Flat.end(), pString->View().begin(), pString->View().end());
                m_Lengths.push_back(pString->size());
                m_nStringBytes += pString->size() * sizeof(char16_t);
            }
            m_Flags.push_back(item.m_bExpanded);
            m_ChildCounts.push_back(item.m_Children.size());
            FlattenStrings(item.m_Children);
        }
    }
};

const CBenchData& Large()
{
    static const CBenchData s_data(BenchTreeFanOut());
    return s_data;
}

const CBenchData& Small()
{
    static const CBenchData s_data(SmallTreeFanOut());
    return s_data;
}

std::unique_ptr<CCorvaneExtension> LoadedObject(const CBenchData& data)
{
    auto pObject = std::make_unique<CCorvaneExtension>();
    CArchive ar{std::span<const uint8_t>(data.m_Block)};
    pObject->Serialize(ar);
    return pObject;
}

double Seconds(CClock::time_point start)
{
    return std::chrono::duration<double>(CClock::now() - start).count();
}

// The time of a measured operation and of its floor, summed over rounds.
class CTimes {
public:
    double m_dSubject = 0;
    double m_dFloor = 0;

    CTimes& operator+=(const CTimes& other)
    {
        m_dSubject += other.m_dSubject;
        m_dFloor += other.m_dFloor;
        return *this;
    }
    double Ratio() const { return m_dSubject / m_dFloor; }
};

// One round of the large menu, then the small one's rounds after one that brings it into the cache.
template <class TRound> std::pair<CTimes, CTimes> LargeAndSmall(TRound&& round)
{
    CTimes large = round(Large());
    round(Small());
    CTimes small;
    for (int n = 0; n < SmallTreeRounds(); ++n)
        small += round(Small());
    return {large, small};
}

// NAME for the large menu's ratio with its goal, NAME_1e4 for the small one's, and their comparison.
void ReportBothSizes(benchmark::State& state, const std::string& strName, const CTimes& large, const CTimes& small,
                     double dGoal)
{
    ReportAtMost(state, strName, large.Ratio(), dGoal);
    state.counters[strName + "_1e4"] = small.Ratio();
    ReportAtMost(state, strName + "_1e4_over_1e6", small.Ratio() / large.Ratio(), 2);
}

// The tree that a load makes, built from flat texts with the model's own text type: the same
// allocations in the same order, with no decoding.
class CFlatTreeBuilder {
public:
    explicit CFlatTreeBuilder(const CBenchData& data) : m_Data(data), m_pNext(data.m_Flat.data()) {}

    std::vector<CMenuItem> Build()
    {
        std::vector<CMenuItem> items;
        BuildList(items, m_Data.m_nTopLevelItems);
        return items;
    }

private:
    void BuildList(std::vector<CMenuItem>& items, size_t nCount)
    {
        items.reserve(nCount);
        for (size_t i = 0; i < nCount; ++i) {
            CMenuItem& item = items.emplace_back();
            for (CCompactString* pString :
                 {&item.m_strText, &item.m_strURL, &item.m_strTarget, &item.m_strIcon, &item.m_strName})
                *pString = NextText();
            item.m_bExpanded = m_Data.m_Flags[m_nItem];
            BuildList(item.m_Children, m_Data.m_ChildCounts[m_nItem++]);
        }
    }

    CCompactString NextText()
    {
        const size_t nLength = m_Data.m_Lengths[m_nText++];
        const char16_t* pChars = m_pNext;
        m_pNext += nLength;
        return m_arena.Build(nLength, [&](char16_t* pOut) { std::memcpy(pOut, pChars, nLength * sizeof(char16_t)); });
    }

    const CBenchData& m_Data;
    CCompactStringArena m_arena;
    const char16_t* m_pNext;
    size_t m_nText = 0;
    size_t m_nItem = 0;
};

double BuildTreeFromFlat(const CBenchData& data)
{
    const auto start = CClock::now();
    std::vector<CMenuItem> items = CFlatTreeBuilder(data).Build();
    benchmark::DoNotOptimize(items.data());
    const double dSeconds = Seconds(start);
    return dSeconds;
}

// Freed memory stays with the process, as in a long-running host, so that neither side pays for the
// other's pages being returned to the system and faulted in again. It cannot be undone, so the
// benchmarks that run tuned are registered after all others.
void KeepFreedMemoryWithTheProcess()
{
    mallopt(M_MMAP_MAX, 0);  // every block from the heap: a mapped one goes back to the system when freed
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
}

CTimes LoadAgainstFlatTree(const CBenchData& data)
{
    CTimes times;
    times.m_dFloor = BuildTreeFromFlat(data);
    auto pObject = std::make_unique<CCorvaneExtension>();
    const auto start = CClock::now();
    CArchive ar{std::span<const uint8_t>(data.m_Block)};
    pObject->Serialize(ar);
    times.m_dSubject = Seconds(start);
    return times;
}

void BM_LoadAgainstFlatTree(benchmark::State& state)
{
    const bool bTuned = state.range(0) != 0;
    if (bTuned)
        KeepFreedMemoryWithTheProcess();
    BuildTreeFromFlat(Large());
    LoadedObject(Large()).reset();
    CTimes large;
    CTimes small;
    for (auto _ : state) {
        const auto [largeRound, smallRounds] = LargeAndSmall(LoadAgainstFlatTree);
        large += largeRound;
        small += smallRounds;
    }
    state.counters["items"] = static_cast<double>(Large().m_nItems);
    ReportBothSizes(state, bTuned ? "load_over_floor_tuned" : "load_over_floor", large, small, 1.2);
    state.counters["load_ms"] = large.m_dSubject * 1000 / static_cast<double>(state.iterations());
    state.counters["floor_ms"] = large.m_dFloor * 1000 / static_cast<double>(state.iterations());
}

std::unique_ptr<std::vector<uint8_t>> StoreIntoNewBuffer(CCorvaneExtension& object)
{
    auto pStored = std::make_unique<std::vector<uint8_t>>();
    CArchive ar(*pStored);
    object.Serialize(ar);
    ar.Flush();
    return pStored;
}

// As vantra stores: into a new buffer, with the allocator's default settings, against a memcpy of
// the block's bytes into a new buffer; both sides give their buffer back in the time. Nothing is
// read between the two, so that neither finds the other's input freshly in the cache.
CTimes StoreIntoNewBufferAgainstMemcpy(CCorvaneExtension& object, const std::vector<uint8_t>& block)
{
    CTimes times;
    const auto startStore = CClock::now();
    {
        const auto pStored = StoreIntoNewBuffer(object);
        benchmark::DoNotOptimize(pStored->data());
    }
    times.m_dSubject = Seconds(startStore);

    const auto startCopy = CClock::now();
    {
        std::unique_ptr<uint8_t[]> pCopy(new uint8_t[block.size()]);
        std::memcpy(pCopy.get(), block.data(), block.size());
        benchmark::DoNotOptimize(pCopy.get());
    }
    times.m_dFloor = Seconds(startCopy);
    return times;
}

void BM_StoreIntoNewBufferAgainstMemcpy(benchmark::State& state)
{
    const auto pLarge = LoadedObject(Large());
    const auto pSmall = LoadedObject(Small());
    if (*StoreIntoNewBuffer(*pLarge) != Large().m_Block || *StoreIntoNewBuffer(*pSmall) != Small().m_Block) {
        state.SkipWithError("the stored block differs from the original");
        return;
    }
    CTimes large;
    CTimes small;
    for (auto _ : state) {
        const auto [largeRound, smallRounds] = LargeAndSmall([&](const CBenchData& data) {
            return StoreIntoNewBufferAgainstMemcpy(&data == &Large() ? *pLarge : *pSmall, data.m_Block);
        });
        large += largeRound;
        small += smallRounds;
    }
    state.counters["block_MB"] = static_cast<double>(Large().m_Block.size()) / 1e6;
    ReportBothSizes(state, "store_new_over_memcpy_new", large, small, 1.5);
}

// As a host with a save buffer that it reuses: both sides write memory they have written before.
class CReusedBuffers {
public:
    explicit CReusedBuffers(const CBenchData& data)
        : m_pObject(LoadedObject(data)),
          m_Block(data.m_Block),
          m_Stored(data.m_Block.size()),
          m_Copy(data.m_Block.size())
    {
    }

    CTimes StoreAgainstMemcpy()
    {
        CTimes times;
        m_Stored.clear();
        const auto startStore = CClock::now();
        CArchive ar(m_Stored);
        m_pObject->Serialize(ar);
        ar.Flush();
        benchmark::DoNotOptimize(m_Stored.data());
        times.m_dSubject = Seconds(startStore);

        const auto startCopy = CClock::now();
        std::memcpy(m_Copy.data(), m_Block.data(), m_Block.size());
        benchmark::DoNotOptimize(m_Copy.data());
        times.m_dFloor = Seconds(startCopy);
        return times;
    }
    bool StoredTheBlock() const { return m_Stored == m_Block; }

private:
    std::unique_ptr<CCorvaneExtension> m_pObject;
    const std::vector<uint8_t>& m_Block;
    std::vector<uint8_t> m_Stored;
    std::vector<uint8_t> m_Copy;
};

void BM_StoreIntoReusedBufferAgainstMemcpy(benchmark::State& state)
{
    CReusedBuffers largeBuffers(Large());
    CReusedBuffers smallBuffers(Small());
    CTimes large;
    CTimes small;
    for (auto _ : state) {
        const auto [largeRound, smallRounds] = LargeAndSmall([&](const CBenchData& data) {
            return (&data == &Large() ? largeBuffers : smallBuffers).StoreAgainstMemcpy();
        });
        large += largeRound;
        small += smallRounds;
    }
    if (!largeBuffers.StoredTheBlock() || !smallBuffers.StoredTheBlock())
        state.SkipWithError("the stored block differs from the original");
    ReportBothSizes(state, "store_reused_over_memcpy", large, small, 2);
    state.counters["store_ms"] = large.m_dSubject * 1000 / static_cast<double>(state.iterations());
    state.counters["memcpy_ms"] = large.m_dFloor * 1000 / static_cast<double>(state.iterations());
}

// One plain pre-order walk, touching each item's link.
size_t WalkPreOrder(const std::vector<CMenuItem>& items)
{
    size_t nTouched = 0;
    for (const CMenuItem& item : items)
        nTouched += item.m_strURL.size() + 1 + WalkPreOrder(item.m_Children);
    return nTouched;
}

CTimes EnumerateLinksAgainstWalk(const CBenchData& data)
{
    CTimes times;
    auto pObject = LoadedObject(data);  // fresh numbering, as after opening a project
    CExtensionInterface& host = *pObject;
    const auto startLinks = CClock::now();
    const int32_t nCount = host.GetURLCount();
    size_t nBytes = 0;
    for (int32_t n = 0; n < nCount; ++n)
        nBytes += host.GetURL(n).size();
    benchmark::DoNotOptimize(nBytes);
    times.m_dSubject = Seconds(startLinks);

    const auto startWalk = CClock::now();
    benchmark::DoNotOptimize(WalkPreOrder(pObject->GetMenuItems()));
    times.m_dFloor = Seconds(startWalk);
    return times;
}

void BM_EnumerateLinksAgainstWalk(benchmark::State& state)
{
    CTimes large;
    CTimes small;
    for (auto _ : state) {
        const auto [largeRound, smallRounds] = LargeAndSmall(EnumerateLinksAgainstWalk);
        large += largeRound;
        small += smallRounds;
    }
    ReportBothSizes(state, "links_over_walk", large, small, 2);
}

void BM_LoadedTreeMemory(benchmark::State& state)
{
    double dBytesPerItem = 0;
    for (auto _ : state) {
        auto pObject = std::make_unique<CCorvaneExtension>();
        pObject->SetMenuItems({});
        malloc_trim(0);
        const size_t nBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
        CArchive ar{std::span<const uint8_t>(Large().m_Block)};
        pObject->Serialize(ar);
        const size_t nAfter = mallinfo2().uordblks + mallinfo2().hblkhd;
        dBytesPerItem = static_cast<double>(nAfter - nBefore) / static_cast<double>(Large().m_nItems);
    }
    const double dStringBytesPerItem =
        static_cast<double>(Large().m_nStringBytes) / static_cast<double>(Large().m_nItems);
    state.counters["bytes_per_item"] = dBytesPerItem;
    state.counters["string_bytes_per_item"] = dStringBytesPerItem;
    // The budget is twice the string bytes plus 64 bytes an item.
    ReportAtMost(state, "memory_over_budget", dBytesPerItem / (2 * dStringBytesPerItem + 64), 0.75);
}

}  // namespace

BENCHMARK(BM_LoadAgainstFlatTree)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StoreIntoNewBufferAgainstMemcpy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StoreIntoReusedBufferAgainstMemcpy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EnumerateLinksAgainstWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadedTreeMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
// Last: it keeps freed memory with the process from then on.
BENCHMARK(BM_LoadAgainstFlatTree)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
