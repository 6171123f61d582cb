// Opening the page picker on a site of 100,000 pages in folders, against filling a plain
// QTreeWidget with the same entries directly (the same texts and nesting, built apart from the
// tree and added at once, the quickest plain way). Both figures come from one run, so the ratio
// does not depend on the machine. Goal: at most 2.
#include "editor/SelectPageDlg.h"

#include "bench/QtBenchMain.h"
#include "platform/HostApplication.h"
#include "platform/WideString.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

size_t PageCount()
{
    const char* pszQuick = std::getenv("VANTRA_BENCH_QUICK");
    return pszQuick && *pszQuick && *pszQuick != '0' ? 2'000 : 100'000;
}

// Folders of 20 pages, every fifth folder holding a sub-folder of 10 of them.
std::u16string GenerateSite(size_t nPages)
{
    std::u16string strText = u"<site>\r\n";
    size_t nPage = 0;
    const auto appendPage = [&] {
        const std::u16string strNumber = FormatDecimal(static_cast<int32_t>(nPage++));
        strText += u"<page name=\"Page " + strNumber + u"\" url=\"./page-" + strNumber + u".html\"/>\r\n";
    };
    for (int32_t nFolder = 0; nPage < nPages; ++nFolder) {
        strText += u"<folder name=\"Folder " + FormatDecimal(nFolder) + u"\">\r\n";
        for (int n = 0; n < 20 && nPage < nPages; ++n)
            appendPage();
        if (nFolder % 5 == 0) {
            strText += u"<folder name=\"Archive " + FormatDecimal(nFolder) + u"\">\r\n";
            for (int n = 0; n < 10 && nPage < nPages; ++n)
                appendPage();
            strText += u"</folder>\r\n";
        }
        strText += u"</folder>\r\n";
    }
    return strText + u"</site>\r\n";
}

struct CPlainEntry {
    QString strText;
    int nParent;
};

// The picker's entries as texts and parents, read once before the clock runs.
std::vector<CPlainEntry> PlainEntries(CXmlDocument& site)
{
    std::vector<CPlainEntry> entries;
    for (const CPickerEntry& entry : BuildPickerEntries(site))
        entries.push_back({ToQString(entry.strText), entry.nParent == g_nNoParent ? -1 : int(entry.nParent)});
    return entries;
}

double SecondsToOpenPicker(CXmlDocument& site)
{
    CSelectPageDlg dlg;
    dlg.m_pSiteStructure = &site;
    const auto start = Clock::now();
    dlg.Create();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double SecondsToFillPlainTree(const std::vector<CPlainEntry>& entries)
{
    QTreeWidget tree;
    const auto start = Clock::now();
    std::vector<QTreeWidgetItem*> items;
    items.reserve(entries.size());
    for (const CPlainEntry& entry : entries) {
        auto* pItem = new QTreeWidgetItem(QStringList{entry.strText});
        if (entry.nParent >= 0)
            items[size_t(entry.nParent)]->addChild(pItem);
        items.push_back(pItem);
    }
    tree.addTopLevelItem(items.front());
    tree.expandItem(items.front());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_OpenPickerAgainstPlainTree(benchmark::State& state)
{
    CXmlDocument site;
    site.Parse(GenerateSite(PageCount()));
    const std::vector<CPlainEntry> entries = PlainEntries(site);
    double dPicker = 1e9, dPlain = 1e9;
    for (auto _ : state) {
        const double dRun = SecondsToOpenPicker(site);
        state.SetIterationTime(dRun);
        dPicker = std::min(dPicker, dRun);
        dPlain = std::min(dPlain, SecondsToFillPlainTree(entries));
    }
    state.counters["entries"] = double(entries.size());
    state.counters["picker_vs_plain_tree"] = dPicker / dPlain;
}

}  // namespace

BENCHMARK(BM_OpenPickerAgainstPlainTree)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The picker reads and writes the host's settings store: a store of the benchmark's own.
    const std::filesystem::path configHome = std::filesystem::temp_directory_path() / "vantra-bench-config";
    ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    const int nStatus = RunQtBenchmarks<QApplication>(argc, argv);
    std::filesystem::remove_all(configHome);
    return nStatus;
}
