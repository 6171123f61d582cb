// Loading, storing and link enumeration of a large menu, each against its floor measured in the same
// run; the ratio counters are what counts, not the times.
#include "BenchTree.h"
#include "CorvaneExtension.h"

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
        m_nItems = static_cast<size_t>(source.GetURLCount());
    }

    std::vector<uint8_t> m_Block;
    // Every string of every item, back to back, with their lengths: the allocation floor's input.
    std::vector<char16_t> m_Flat;
    std::vector<size_t> m_Lengths;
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

// The floor of loading: the same strings built into plain vectors from one flat buffer.
double BuildStringsFromFlat()
{
    const CBenchData& data = Data();
    const auto start = CClock::now();
    std::vector<std::u16string> strings;
    strings.reserve(data.m_Lengths.size());
    const char16_t* pNext = data.m_Flat.data();
    for (size_t nLength : data.m_Lengths) {
        strings.emplace_back(pNext, nLength);
        pNext += nLength;
    }
    benchmark::DoNotOptimize(strings.data());
    const double dSeconds = Seconds(start);
    return dSeconds;
}

void BM_LoadAgainstAllocationFloor(benchmark::State& state)
{
    double dLoad = 0;
    double dFloor = 0;
    // Freed memory stays with the process, as in a long-running host, so that neither side pays
    // for the other's pages being returned to the system and faulted in again.
    mallopt(M_MMAP_MAX, 0);  // every block from the heap: a mapped one goes back to the system when freed
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    BuildStringsFromFlat();
    LoadedObject().reset();
    for (auto _ : state) {
        dFloor += BuildStringsFromFlat();
        auto pObject = std::make_unique<CCorvaneExtension>();
        const auto start = CClock::now();
        CArchive ar{std::span<const uint8_t>(Data().m_Block)};
        pObject->Serialize(ar);
        dLoad += Seconds(start);
    }
    state.counters["items"] = static_cast<double>(Data().m_nItems);
    state.counters["load_over_floor"] = dLoad / dFloor;  // goal: at most 2
    state.counters["load_ms"] = dLoad * 1000 / static_cast<double>(state.iterations());
    state.counters["floor_ms"] = dFloor * 1000 / static_cast<double>(state.iterations());
}

void BM_StoreAgainstMemcpy(benchmark::State& state)
{
    auto pObject = LoadedObject();
    const std::vector<uint8_t>& block = Data().m_Block;
    // Both write into memory they have written before, as a host's reused save buffer is.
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
    state.counters["block_MB"] = static_cast<double>(block.size()) / 1e6;
    state.counters["store_over_memcpy"] = dStore / dCopy;  // goal: at most 3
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
    state.counters["links_over_walk"] = dLinks / dWalk;  // goal: at most 5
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
    // goal: at most 1 (the budget is twice the string bytes plus 64 bytes an item)
    state.counters["memory_over_budget"] = dBytesPerItem / (2 * dStringBytesPerItem + 64);
}

}  // namespace

BENCHMARK(BM_LoadAgainstAllocationFloor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StoreAgainstMemcpy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EnumerateLinksAgainstWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadedTreeMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
