// Readers of outside input against the size of that input, measured in one run; the ratio counters
// are what counts, not the times. Each reader is timed at a base size and at 10 and 100 times it:
//   breakpoint_keys     a JSON menu whose breakpointFontSizes has 1,600 / 16,000 / 160,000 keys
//   tag_attributes      a page whose list entry has 4,000 / 40,000 / 400,000 attributes (refused past
//                       4096, before the parser compares each with all before it)
//   user_store_keys     one value set in a per-user store of 2,000 / 20,000 / 200,000 keys, read,
//                       changed and written again
//   ten_over_one, hundred_over_ten   goal: at most 12 each (linear, with room for the machine's noise)
// and a page nested too deeply for the parser, refused with and without a comment "<!-->" in front
// that the parser ends at once:
//   comment_over_plain_400KB, comment_over_plain_800KB   goal: about 1 (at most 1.5)
// VANTRA_BENCH_QUICK=1 divides every size by ten for a smoke run.
#include "bench/BenchGoal.h"
#include "extension/CorvaneExtension.h"
#include "host/menudata/HtmlMenu.h"
#include "host/menudata/MenuJson.h"
#include "platform/UserStoreFormat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <malloc.h>
#include <functional>
#include <vector>

namespace {

using CClock = std::chrono::steady_clock;

size_t Scaled(size_t nSize)
{
    const char* szQuick = std::getenv("VANTRA_BENCH_QUICK");
    return szQuick && szQuick[0] == '1' ? nSize / 10 : nSize;
}

// The fastest of as many calls as fill a tenth of a second (three at the least), after one call that
// warms the caches and the heap; freed memory stays with the process, so that no size pays for its
// pages being returned to the system and faulted in again.
double SecondsPerCall(const std::function<void()>& call)
{
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    call();
    const auto start = CClock::now();
    double dFastest = 0;
    for (size_t nCalls = 0; nCalls < 3 || CClock::now() - start < std::chrono::milliseconds(100); ++nCalls) {
        const auto callStart = CClock::now();
        call();
        const double dSeconds = std::chrono::duration<double>(CClock::now() - callStart).count();
        dFastest = nCalls == 0 ? dSeconds : std::min(dFastest, dSeconds);
    }
    return dFastest;
}

// The median of the values (which it reorders).
double Median(std::vector<double>& values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The reader at the base size and at 10 and 100 times it; makeInput builds the input of a size, and
// only the reading is timed. The sizes take turns, each a batch of calls that lasts about as long as
// the slowest size's one call, so that all three meet the same moments of a shared machine: its load
// and its clock change within a second, and a ratio of times taken far apart, or of the fastest of many
// short calls against the fastest of a few long ones, measures that rather than the reader. Each
// ratio is the median of the turns' ratios. A first call of each size warms the caches and the heap
// and sets the batches; freed memory stays with the process, so that no size pays for its pages being
// returned to the system and faulted in again.
template <typename TInput>
void MeasureGrowth(benchmark::State& state, size_t nBase, const std::function<TInput(size_t)>& makeInput,
                   const std::function<void(TInput&)>& read)
{
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    TInput inputs[] = {makeInput(nBase), makeInput(nBase * 10), makeInput(nBase * 100)};
    size_t aCalls[] = {1, 1, 1};
    auto secondsPerCall = [&](size_t nSize) {
        const auto start = CClock::now();
        for (size_t nCall = 0; nCall < aCalls[nSize]; ++nCall)
            read(inputs[nSize]);
        return std::chrono::duration<double>(CClock::now() - start).count() / static_cast<double>(aCalls[nSize]);
    };
    std::vector<double> aSeconds[3], tenOverOne, hundredOverTen;
    for (auto _ : state) {
        double aFirst[3];
        for (size_t nSize = 0; nSize < 3; ++nSize)
            aFirst[nSize] = secondsPerCall(nSize);
        const double dSlowest = *std::max_element(std::begin(aFirst), std::end(aFirst));
        for (size_t nSize = 0; nSize < 3; ++nSize)
            aCalls[nSize] = std::clamp<size_t>(static_cast<size_t>(dSlowest / aFirst[nSize] + 0.5), 1, 1000);
        const auto start = CClock::now();
        for (size_t nTurn = 0; nTurn < 9 || CClock::now() - start < std::chrono::seconds(1); ++nTurn) {
            double aTurn[3];
            for (size_t nSize = 0; nSize < 3; ++nSize) {
                aTurn[nSize] = secondsPerCall(nSize);
                aSeconds[nSize].push_back(aTurn[nSize]);
            }
            tenOverOne.push_back(aTurn[1] / aTurn[0]);
            hundredOverTen.push_back(aTurn[2] / aTurn[1]);
        }
        state.SetIterationTime(std::chrono::duration<double>(CClock::now() - start).count());
    }
    state.counters["base_size"] = static_cast<double>(nBase);
    state.counters["turns"] = static_cast<double>(tenOverOne.size());
    state.counters["one_ms"] = Median(aSeconds[0]) * 1000;
    state.counters["hundred_ms"] = Median(aSeconds[2]) * 1000;
    ReportAtMost(state, "ten_over_one", Median(tenOverOne), 12);
    ReportAtMost(state, "hundred_over_ten", Median(hundredOverTen), 12);
}

std::vector<uint8_t> NewObjectBlock()
{
    CCorvaneExtension object;
    std::vector<uint8_t> block;
    CArchive ar(block);
    object.Serialize(ar);
    ar.Flush();
    return block;
}

void BM_BreakpointKeys(benchmark::State& state)
{
    const std::vector<uint8_t> newObject = NewObjectBlock();
    MeasureGrowth<std::vector<uint8_t>>(
        state, Scaled(1600),
        [](size_t nKeys) {
            std::string strJson = "{\"breakpointFontSizes\": {";
            for (size_t n = 0; n < nKeys; ++n)
                strJson += (n ? ", \"" : "\"") + std::to_string(n) + "\": 12";
            strJson += "}}";
            return std::vector<uint8_t>(strJson.begin(), strJson.end());
        },
        [&](std::vector<uint8_t>& bytes) {
            // The import pads the text for its parser; taking the padding off again keeps the memory.
            const size_t nSize = bytes.size();
            benchmark::DoNotOptimize(ImportMenuJson(bytes, newObject));
            bytes.resize(nSize);
        });
}

void BM_TagAttributes(benchmark::State& state)
{
    MeasureGrowth<std::string>(
        state, Scaled(4000),
        [](size_t nAttributes) {
            std::string strPage = "<ul><li";
            for (size_t n = 0; n < nAttributes; ++n)
                strPage += " data-a" + std::to_string(n);
            return strPage + ">Entry</li></ul>";
        },
        [](const std::string& strPage) {
            CBlockBuilder writer;
            try {
                benchmark::DoNotOptimize(ReadHtmlMenu(strPage, std::nullopt, writer));
            } catch (const CHtmlMenuError&) {
            }
        });
}

void BM_UserStoreKeys(benchmark::State& state)
{
    MeasureGrowth<std::string>(
        state, Scaled(2000),
        [](size_t nKeys) {
            std::string strText;
            for (size_t n = 0; n < nKeys; ++n)
                strText += "[Software\\Vantra\\vantra\\Key" + std::to_string(n) + "]\n\"Value\"=\"x\"\n";
            return strText;
        },
        [](const std::string& strText) {
            CUserStoreDocument document = ParseUserStore(strText);
            document.SetValue(u"Software\\Vantra\\vantra\\URL_History", u"URL_History0", u"https://example.com/|");
            benchmark::DoNotOptimize(WriteUserStore(document));
        });
}

// A list nested past what the parser reads in reasonable time, of about the given size.
std::string DeepPage(size_t nBytes)
{
    std::string strPage = "<ul>";
    while (strPage.size() < nBytes)
        strPage += "<li>x<ul>";
    return strPage;
}

void BM_CommentInFrontOfADeepPage(benchmark::State& state)
{
    const size_t aSizes[] = {400'000, 800'000};
    double aRatios[2] = {};
    for (auto _ : state) {
        double dTotal = 0;
        for (size_t n = 0; n < 2; ++n) {
            const std::string strPlain = DeepPage(aSizes[n]);
            const std::string strPrefixed = "<!-->" + strPlain;
            auto refuse = [](const std::string& strPage) {
                CBlockBuilder writer;
                try {
                    ReadHtmlMenu(strPage, std::nullopt, writer);
                } catch (const CHtmlMenuError&) {
                }
            };
            const double dPlain = SecondsPerCall([&] { refuse(strPlain); });
            const double dPrefixed = SecondsPerCall([&] { refuse(strPrefixed); });
            aRatios[n] = dPrefixed / dPlain;
            dTotal += dPlain + dPrefixed;
        }
        state.SetIterationTime(dTotal);
    }
    // About 1; 1.5 leaves room for the machine's noise on the two short runs.
    ReportAtMost(state, "comment_over_plain_400KB", aRatios[0], 1.5);
    ReportAtMost(state, "comment_over_plain_800KB", aRatios[1], 1.5);
}

}  // namespace

BENCHMARK(BM_BreakpointKeys)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagAttributes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UserStoreKeys)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommentInFrontOfADeepPage)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
