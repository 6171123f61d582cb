// Reading a large site structure, against the time pugixml takes to build its document from the
// same text, and the same for a small one that stays in the cache. All figures come from one run,
// so the machine's speed cancels out.
#include "bench/BenchGoal.h"
#include "platform/WideString.h"
#include "site/SiteStructure.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <stdexcept>

namespace {

// Folders of pages, a sub-folder in every third folder, up to three bookmarks a page: the shape of a
// large project as the host writes it, nCharacters long or a little more.
std::u16string GenerateSiteStructure(size_t nCharacters)
{
    std::u16string strText = u"<?xml version=\"1.0\"?>\r\n<site>\r\n";
    strText.reserve(nCharacters + 4096);
    size_t nPage = 0;
    const auto appendPage = [&strText, &nPage](std::u16string_view strIndent) {
        const std::u16string strNumber = FormatDecimal(static_cast<int32_t>(nPage));
        strText += strIndent;
        strText += u"<page name=\"Page " + strNumber + u"\" url=\"./page-" + strNumber + u".html\"";
        const size_t nBookmarks = nPage % 4;
        if (nBookmarks == 0) {
            strText += u"/>\r\n";
        } else {
            strText += u">\r\n";
            for (size_t n = 0; n < nBookmarks; ++n)
                strText += std::u16string(strIndent) + u"  <bookmark name=\"section" +
                           FormatDecimal(static_cast<int32_t>(n)) + u"\"/>\r\n";
            strText += std::u16string(strIndent) + u"</page>\r\n";
        }
        ++nPage;
    };
    for (int32_t nFolder = 0; strText.size() < nCharacters; ++nFolder) {
        strText += u"  <folder name=\"Folder " + FormatDecimal(nFolder) + u"\">\r\n";
        for (int n = 0; n < 8; ++n)
            appendPage(u"    ");
        if (nFolder % 3 == 0) {
            strText += u"    <folder name=\"Archive " + FormatDecimal(nFolder) + u"\">\r\n";
            for (int n = 0; n < 4; ++n)
                appendPage(u"      ");
            strText += u"    </folder>\r\n";
        }
        strText += u"  </folder>\r\n";
    }
    strText += u"</site>\r\n";
    return strText;
}

// Whether the allocator hands freed memory back after each document (argument 1) or keeps it as
// its default settings do (argument 0); the reader must win either way.
bool g_bTrim = false;

void ReleaseFreedMemory()
{
    if (g_bTrim)
        ::malloc_trim(0);
}

// Building the document only: both documents are made before and destroyed after the clock runs, so
// that no reading pays for the freeing of the one before it.
double SecondsToRead(std::u16string_view strText)
{
    auto pDocument = std::make_unique<CXmlDocument>();
    const auto start = std::chrono::steady_clock::now();
    pDocument->Parse(strText);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(pDocument->m_Root.m_Children.size());
    pDocument.reset();
    ReleaseFreedMemory();
    return std::chrono::duration<double>(end - start).count();
}

double SecondsForPugixml(const void* pText, size_t nBytes, pugi::xml_encoding encoding)
{
    auto pDocument = std::make_unique<pugi::xml_document>();
    const auto start = std::chrono::steady_clock::now();
    const pugi::xml_parse_result result = pDocument->load_buffer(pText, nBytes, pugi::parse_default, encoding);
    const auto end = std::chrono::steady_clock::now();
    if (!result)
        throw std::runtime_error(result.description());
    pDocument.reset();
    ReleaseFreedMemory();
    return std::chrono::duration<double>(end - start).count();
}

// 50 million characters (50 MB as UTF-8, about 1.05 million elements), the structure of a large project;
// VANTRA_BENCH_QUICK shrinks it so that a smoke run stays short.
size_t TextCharacters()
{
    const char* pszQuick = std::getenv("VANTRA_BENCH_QUICK");
    return pszQuick && *pszQuick && *pszQuick != '0' ? 500'000 : 50'000'000;
}

// A hundredth of the large text: about 11,000 elements, which a reader keeps in the cache. Each
// read is short, so it is timed often for its best.
constexpr int g_nSmallReads = 20;

void BM_ReadSiteStructure(benchmark::State& state)
{
    g_bTrim = state.range(0) != 0;
    const std::u16string strText = GenerateSiteStructure(TextCharacters());
    const std::u16string strDouble = GenerateSiteStructure(2 * TextCharacters());
    const std::u16string strSmall = GenerateSiteStructure(TextCharacters() / 100);
    // The host hands the module UTF-16; pugixml's own form of the same text is UTF-8.
    const std::string strUtf8 = Utf16ToUtf8(strText);
    const auto pugixmlUtf16 = [](const std::u16string& strRead) {
        return SecondsForPugixml(strRead.data(), strRead.size() * sizeof(char16_t), pugi::encoding_utf16_le);
    };

    // The best of the runs for each, so a stray pause on the machine does not decide a ratio.
    double dOurs = 1e9, dOursDouble = 1e9, dPugixml = 1e9, dPugixmlUtf8 = 1e9, dOursSmall = 1e9, dPugixmlSmall = 1e9;
    for (auto _ : state) {
        const double dRun = SecondsToRead(strText);
        dOurs = std::min(dOurs, dRun);
        state.SetIterationTime(dRun);
        dOursDouble = std::min(dOursDouble, SecondsToRead(strDouble));
        dPugixml = std::min(dPugixml, pugixmlUtf16(strText));
        dPugixmlUtf8 = std::min(dPugixmlUtf8, SecondsForPugixml(strUtf8.data(), strUtf8.size(), pugi::encoding_utf8));
        for (int n = 0; n < g_nSmallReads; ++n) {
            dOursSmall = std::min(dOursSmall, SecondsToRead(strSmall));
            dPugixmlSmall = std::min(dPugixmlSmall, pugixmlUtf16(strSmall));
        }
    }
    const double dSpeed = dPugixml / dOurs;
    const double dSmallSpeed = dPugixmlSmall / dOursSmall;
    ReportAtLeast(state, "speed_vs_pugixml", dSpeed, 1.2);
    ReportAtMost(state, "double_text_time", dOursDouble / dOurs, 2.4);
    // The small text's ratio may fall to half the large one's, no lower.
    state.counters["small_speed_vs_pugixml"] = dSmallSpeed;
    ReportAtLeast(state, "small_over_large_speed", dSmallSpeed / dSpeed, 0.5);
    // For information: pugixml reading its native UTF-8, which spares it the conversion.
    state.counters["speed_vs_pugixml_utf8"] = dPugixmlUtf8 / dOurs;
}

}  // namespace

BENCHMARK(BM_ReadSiteStructure)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
