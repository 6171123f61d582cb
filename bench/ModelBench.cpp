// Loading, storing and link enumeration of a large menu, each against its floor measured in the same
// run; the ratio counters are what counts, not the times. Benchmarks that keep freed memory with the
// process run a second time so tuned, after every run with the allocator's default settings.
#include "bench/BenchGoal.h"
#include "bench/BenchTree.h"
#include "extension/CorvaneExtension.h"
#include "platform/CompactStringArena.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <climits>
#include <malloc.h>
#include <memory>

namespace {

using CClock = std::chrono::steady_clock;

class CBenchData {
public:
    CBenchData()
    {
        CCorvaneExtension source;
        source.SetMenuItems(MakeBenchTree());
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

const CBenchData& Data()
{
    static const CBenchData s_data;
    return s_data;
}

std::unique_ptr<CCorvaneExtension> LoadedObject()
{
    auto pObject = std::make_unique<CCorvaneExtension>();
    CArchive ar{std::span<const uint8_t>(Data().m_Block)};
    pObject->Serialize(ar);
    return pObject;
}

double Seconds(CClock::time_point start)
{
    return std::chrono::duration<double>(CClock::now() - start).count();
}

// The tree that a load makes, built from flat texts with the model's own text type: the same
// allocations in the same order, with no decoding.
class CFlatTreeBuilder {
public:
    std::vector<CMenuItem> Build()
    {
        std::vector<CMenuItem> items;
        BuildList(items, Data().m_nTopLevelItems);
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
            item.m_bExpanded = Data().m_Flags[m_nItem];
            BuildList(item.m_Children, Data().m_ChildCounts[m_nItem++]);
        }
    }

    CCompactString NextText()
    {
        const size_t nLength = Data().m_Lengths[m_nText++];
        const char16_t* pChars = m_pNext;
        m_pNext += nLength;
        return m_arena.Build(nLength, [&](char16_t* pOut) { std::memcpy(pOut, pChars, nLength * sizeof(char16_t)); });
    }

    CCompactStringArena m_arena;
    const char16_t* m_pNext = Data().m_Flat.data();
    size_t m_nText = 0;
    size_t m_nItem = 0;
};

double BuildTreeFromFlat()
{
    const auto start = CClock::now();
    std::vector<CMenuItem> items = CFlatTreeBuilder().Build();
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

void BM_LoadAgainstFlatTree(benchmark::State& state)
{
    const bool bTuned = state.range(0) != 0;
    if (bTuned)
        KeepFreedMemoryWithTheProcess();
    double dLoad = 0;
    double dFloor = 0;
    BuildTreeFromFlat();
    LoadedObject().reset();
    for (auto _ : state) {
        dFloor += BuildTreeFromFlat();
        auto pObject = std::make_unique<CCorvaneExtension>();
        const auto start = CClock::now();
        CArchive ar{std::span<const uint8_t>(Data().m_Block)};
        pObject->Serialize(ar);
        dLoad += Seconds(start);
    }
    state.counters["items"] = static_cast<double>(Data().m_nItems);
    ReportAtMost(state, bTuned ? "load_over_floor_tuned" : "load_over_floor", dLoad / dFloor, 1.2);
    state.counters["load_ms"] = dLoad * 1000 / static_cast<double>(state.iterations());
    state.counters["floor_ms"] = dFloor * 1000 / static_cast<double>(state.iterations());
}

// As vantra stores: into a new buffer, with the allocator's default settings, against a memcpy of
// the block's bytes into a new buffer.
void BM_StoreIntoNewBufferAgainstMemcpy(benchmark::State& state)
{
    auto pObject = LoadedObject();
    const std::vector<uint8_t>& block = Data().m_Block;
    double dStore = 0;
    double dCopy = 0;
    bool bSame = true;
    for (auto _ : state) {
        const auto startStore = CClock::now();
        {
            std::vector<uint8_t> stored;
            CArchive ar(stored);
            pObject->Serialize(ar);
            ar.Flush();
            benchmark::DoNotOptimize(stored.data());
            dStore += Seconds(startStore);
            bSame = bSame && stored == block;
        }
        const auto startCopy = CClock::now();
        {
            std::unique_ptr<uint8_t[]> pCopy(new uint8_t[block.size()]);
            std::memcpy(pCopy.get(), block.data(), block.size());
            benchmark::DoNotOptimize(pCopy.get());
        }
        dCopy += Seconds(startCopy);
    }
    if (!bSame)
        state.SkipWithError("the stored block differs from the original");
    state.counters["block_MB"] = static_cast<double>(block.size()) / 1e6;
    ReportAtMost(state, "store_new_over_memcpy_new", dStore / dCopy, 1.5);
}

// As a host with a save buffer that it reuses: both sides write memory they have written before.
void BM_StoreIntoReusedBufferAgainstMemcpy(benchmark::State& state)
{
    auto pObject = LoadedObject();
    const std::vector<uint8_t>& block = Data().m_Block;
    std::vector<uint8_t> stored(block.size());
    std::vector<uint8_t> copy(block.size());
    double dStore = 0;
    double dCopy = 0;
    for (auto _ : state) {
        stored.clear();
        const auto startStore = CClock::now();
        CArchive ar(stored);
        pObject->Serialize(ar);
        ar.Flush();
        benchmark::DoNotOptimize(stored.data());
        dStore += Seconds(startStore);

        const auto startCopy = CClock::now();
        std::memcpy(copy.data(), block.data(), block.size());
        benchmark::DoNotOptimize(copy.data());
        dCopy += Seconds(startCopy);
    }
    if (stored != block)
        state.SkipWithError("the stored block differs from the original");
    ReportAtMost(state, "store_reused_over_memcpy", dStore / dCopy, 2);
}

// One plain pre-order walk, touching each item's link.
size_t WalkPreOrder(const std::vector<CMenuItem>& items)
{
    size_t nTouched = 0;
    for (const CMenuItem& item : items)
        nTouched += item.m_strURL.size() + 1 + WalkPreOrder(item.m_Children);
    return nTouched;
}

void BM_EnumerateLinksAgainstWalk(benchmark::State& state)
{
    double dLinks = 0;
    double dWalk = 0;
    for (auto _ : state) {
        auto pObject = LoadedObject();  // fresh numbering, as after opening a project
        CExtensionInterface& host = *pObject;
        const auto startLinks = CClock::now();
        const int32_t nCount = host.GetURLCount();
        size_t nBytes = 0;
        for (int32_t n = 0; n < nCount; ++n)
            nBytes += host.GetURL(n).size();
        benchmark::DoNotOptimize(nBytes);
        dLinks += Seconds(startLinks);

        const auto startWalk = CClock::now();
        benchmark::DoNotOptimize(WalkPreOrder(pObject->GetMenuItems()));
        dWalk += Seconds(startWalk);
    }
    ReportAtMost(state, "links_over_walk", dLinks / dWalk, 2);
}

void BM_LoadedTreeMemory(benchmark::State& state)
{
    double dBytesPerItem = 0;
    for (auto _ : state) {
        auto pObject = std::make_unique<CCorvaneExtension>();
        pObject->SetMenuItems({});
        malloc_trim(0);
        const size_t nBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
        CArchive ar{std::span<const uint8_t>(Data().m_Block)};
        pObject->Serialize(ar);
        const size_t nAfter = mallinfo2().uordblks + mallinfo2().hblkhd;
        dBytesPerItem = static_cast<double>(nAfter - nBefore) / static_cast<double>(Data().m_nItems);
    }
    const double dStringBytesPerItem =
        static_cast<double>(Data().m_nStringBytes) / static_cast<double>(Data().m_nItems);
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
