// The menu items page on a menu of about 100,000 items in four levels, each operation against its
// floor measured in the same run; the ratio counters are what counts, not the times:
//   opening the page against filling a plain QTreeWidget with the same labels,
//   OK (collecting the tree) against one walk of that QTreeWidget reading every label,
//   Copy against storing the same menu's settings block, Paste against opening the page on it,
//   moving or deleting one branch in the large menu against the same in a small one,
//   and one undo and one redo of a move in the large menu against the move itself.
// Each runs with the allocator's defaults (argument 0), then with freed memory kept (1).
#include "bench/BenchGoal.h"
#include "bench/BenchTree.h"
#include "editor/PropertiesDlg.h"
#include "boundary/DialogControls.h"
#include "editor/logic/EditHistory.h"
#include "editor/logic/MenuTreeEditing.h"
#include "editor/logic/MenuTreeSteps.h"
#include "extension/CorvaneExtension.h"
#include "platform/qtwidgets/PropertySheet.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <malloc.h>
#include <memory>

namespace {

using CClock = std::chrono::steady_clock;

double Seconds(CClock::time_point start)
{
    return std::chrono::duration<double>(CClock::now() - start).count();
}

// Four levels of 10, 10, 10 and 99 items per parent: 100,110 items (a tenth of that in a quick run).
const std::vector<CMenuItem>& BenchMenu()
{
    static const std::vector<CMenuItem> menu = [] {
        std::mt19937 random(42);
        std::vector<CMenuItem> items;
        size_t nCounter = 0;
        const std::vector<size_t> fanOut =
            IsQuickBenchRun() ? std::vector<size_t>{10, 10, 10, 9} : std::vector<size_t>{10, 10, 10, 99};
        FillBenchLevel(items, fanOut, 0, random, nCounter);
        return items;
    }();
    return menu;
}

size_t CountItems(const std::vector<CMenuItem>& items)
{
    size_t nCount = items.size();
    for (const CMenuItem& item : items)
        nCount += CountItems(item.m_Children);
    return nCount;
}

// The page opened in a sheet, as the properties sheet opens it.
class COpenPage {
public:
    explicit COpenPage(const std::vector<CMenuItem>& items, double* pdSeconds = nullptr,
                       CEditHistory* pHistory = nullptr)
    {
        m_page.m_pSiteStructure = &m_site;
        m_page.m_pHistory = pHistory;
        m_page.m_MenuItems = items;
        m_sheet.AddPage(&m_page);
        const auto start = CClock::now();
        m_sheet.Create();
        if (pdSeconds)
            *pdSeconds += Seconds(start);
    }

    CPropertiesDlg& Page() { return m_page; }
    HTREEITEM Root() const { return m_page.GetItemTree()->GetRoot(); }
    void Click(int nID) { m_page.findChild<QPushButton*>(QString::number(nID))->click(); }

private:
    CXmlDocument m_site;
    CPropertiesDlg m_page;
    CPropertySheet m_sheet{u"Vantra Menu"};
};

void FillPlain(QTreeWidgetItem* pParent, const std::vector<CMenuItem>& items)
{
    for (const CMenuItem& item : items) {
        auto* pEntry = new QTreeWidgetItem(pParent, QStringList(ToQString(item.m_strText)));
        FillPlain(pEntry, item.m_Children);
    }
}

size_t WalkPlain(const QTreeWidgetItem* pItem)
{
    size_t nCharacters = 0;
    for (int i = 0; i < pItem->childCount(); ++i) {
        const QTreeWidgetItem* pChild = pItem->child(i);
        nCharacters += static_cast<size_t>(pChild->text(0).size()) + WalkPlain(pChild);
    }
    return nCharacters;
}

// A plain tree filled directly with the same labels; the fill alone is timed.
class CPlainTree {
public:
    explicit CPlainTree(const std::vector<CMenuItem>& items, double& dSeconds)
    {
        const auto start = CClock::now();
        FillPlain(new QTreeWidgetItem(&m_tree, QStringList(QStringLiteral("Menu"))), items);
        dSeconds += Seconds(start);
    }
    size_t Walk(double& dSeconds) const
    {
        const auto start = CClock::now();
        const size_t nCharacters = WalkPlain(m_tree.topLevelItem(0));
        dSeconds += Seconds(start);
        return nCharacters;
    }

private:
    QTreeWidget m_tree;
};

// With argument 1 freed memory stays with the process, as in a long-running host, so that neither
// side pays for pages the other returned to the system; argument 0 keeps the allocator's defaults.
// Tuning cannot be undone, so the tuned runs come last.
void KeepFreedMemoryIfTuned(const benchmark::State& state)
{
    if (state.range(0) == 0)
        return;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
}

void BM_OpenAndOkAgainstPlainTree(benchmark::State& state)
{
    KeepFreedMemoryIfTuned(state);
    const std::vector<CMenuItem>& menu = BenchMenu();
    double dOpen = 0, dFill = 0, dCollect = 0, dWalk = 0;
    for (auto _ : state) {
        {
            CPlainTree plain(menu, dFill);
            benchmark::DoNotOptimize(plain.Walk(dWalk));
        }
        COpenPage open(menu, &dOpen);
        std::vector<CMenuItem> collected;
        const auto start = CClock::now();
        TakeBranch(*open.Page().GetItemTree(), open.Root(), collected);  // what OK does
        dCollect += Seconds(start);
        if (CountItems(collected) != CountItems(menu))
            state.SkipWithError("OK collected another number of items");
    }
    state.counters["items"] = static_cast<double>(CountItems(menu));
    ReportAtMost(state, "open_over_fill", dOpen / dFill, 2);
    ReportAtMost(state, "ok_over_walk", dCollect / dWalk, 2);
    state.counters["open_ms"] = dOpen * 1000 / static_cast<double>(state.iterations());
    state.counters["ok_ms"] = dCollect * 1000 / static_cast<double>(state.iterations());
}

void BM_CopyAndPasteAgainstBlockAndOpen(benchmark::State& state)
{
    KeepFreedMemoryIfTuned(state);
    const std::vector<CMenuItem>& menu = BenchMenu();
    CCorvaneExtension object;
    object.SetMenuItems(menu);
    double dCopy = 0, dStore = 0, dPaste = 0, dOpen = 0;
    for (auto _ : state) {
        std::vector<uint8_t> block;
        auto startStore = CClock::now();
        CArchive ar(block);
        object.Serialize(ar);
        ar.Flush();
        dStore += Seconds(startStore);
        benchmark::DoNotOptimize(block.data());

        COpenPage source(menu, &dOpen);
        auto start = CClock::now();
        source.Click(GeneralPage::Copy);
        dCopy += Seconds(start);

        COpenPage target(std::vector<CMenuItem>{});
        start = CClock::now();
        target.Click(GeneralPage::Paste);
        dPaste += Seconds(start);
        if (CountItems(target.Page().m_MenuItems) != CountItems(menu))
            state.SkipWithError("Paste brought another number of items");
    }
    ReportAtMost(state, "copy_over_store", dCopy / dStore, 3);
    ReportAtMost(state, "paste_over_open", dPaste / dOpen, 2);
    state.counters["copy_ms"] = dCopy * 1000 / static_cast<double>(state.iterations());
    state.counters["paste_ms"] = dPaste * 1000 / static_cast<double>(state.iterations());
}

// A small menu: ten top-level items of which the second has a branch of 100 items.
std::vector<CMenuItem> SmallMenu()
{
    std::vector<CMenuItem> items(10);
    for (CMenuItem& item : items)
        item.m_strText = u"Top";
    items[1].m_Children.resize(10);
    for (CMenuItem& child : items[1].m_Children) {
        child.m_strText = u"Child";
        child.m_Children.resize(9);
    }
    return items;
}

// Moves the second top-level item down, indents and outdents it, then deletes it: edits of one
// branch of 101 items, the same in either menu.
double EditBranch(COpenPage& open)
{
    CItemTree& tree = *open.Page().GetItemTree();
    const HTREEITEM hRoot = tree.GetRoot();
    const auto start = CClock::now();
    tree.Select(tree.GetChild(hRoot, 1));
    MoveDown(tree);
    Indent(tree);
    Outdent(tree);
    DeleteSelection(tree);
    return Seconds(start);
}

void BM_BranchEditsAgainstSmallMenu(benchmark::State& state)
{
    KeepFreedMemoryIfTuned(state);
    // The large menu with the small one's branch in front.
    std::vector<CMenuItem> large = BenchMenu();
    const std::vector<CMenuItem> small = SmallMenu();
    large.insert(large.begin(), small.begin(), small.begin() + 2);
    double dLarge = 0, dSmall = 0;
    for (auto _ : state) {
        COpenPage openSmall(small);
        COpenPage openLarge(large);
        dSmall += EditBranch(openSmall);
        dLarge += EditBranch(openLarge);
    }
    state.counters["large_over_small"] = dLarge / dSmall;  // goal: about 1, whatever the menu's size
    state.counters["large_us"] = dLarge * 1e6 / static_cast<double>(state.iterations());
}

// The processor time of this thread so far: steps this short are timed without the moments the
// scheduler gives the core to others, which on a shared machine outweigh a step.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_UndoAndRedoOfAMoveAgainstTheMove(benchmark::State& state)
{
    KeepFreedMemoryIfTuned(state);
    // The large menu with the small one's branch of 101 items in front, as for the branch edits.
    std::vector<CMenuItem> large = BenchMenu();
    const std::vector<CMenuItem> small = SmallMenu();
    large.insert(large.begin(), small.begin(), small.begin() + 2);
    double dMove = 0, dUndo = 0, dRedo = 0;
    for (auto _ : state) {
        CEditHistory history;
        COpenPage open(large, nullptr, &history);
        CItemTree& tree = *open.Page().GetItemTree();
        // A first move and back, unrecorded, so that no side pays for the view's first change.
        tree.Select(tree.GetChild(open.Root(), 1));
        MoveDown(tree);
        MoveUp(tree);
        // The small blocks freed by the last round's page wait in the allocator's fast lists until
        // some larger request sorts them all at once; sorted now, that lands on none of the three.
        malloc_trim(0);
        // Move Down as the page does it, recorded; the view's own updates, which an undo causes as
        // much as the move, are left to both alike.
        double dStart = ThreadSeconds();
        const CMoveStart moveStart(tree, tree.GetSelection());
        history.Record(moveStart.Finish(tree, MoveDown(tree)));
        dMove += ThreadSeconds() - dStart;
        dStart = ThreadSeconds();
        history.Undo();
        dUndo += ThreadSeconds() - dStart;
        dStart = ThreadSeconds();
        history.Redo();
        dRedo += ThreadSeconds() - dStart;
        if (tree.GetLabel(tree.GetChild(open.Root(), 2)) != u"Top" ||
            tree.GetChildCount(tree.GetChild(open.Root(), 2)) != 10)
            state.SkipWithError("the branch is not where the redone move put it");
    }
    ReportAtMost(state, "undo_over_move", dUndo / dMove, 2);
    ReportAtMost(state, "redo_over_move", dRedo / dMove, 2);
    state.counters["move_us"] = dMove * 1e6 / static_cast<double>(state.iterations());
}

BENCHMARK(BM_OpenAndOkAgainstPlainTree)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyAndPasteAgainstBlockAndOpen)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BranchEditsAgainstSmallMenu)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoAndRedoOfAMoveAgainstTheMove)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenAndOkAgainstPlainTree)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyAndPasteAgainstBlockAndOpen)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BranchEditsAgainstSmallMenu)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoAndRedoOfAMoveAgainstTheMove)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
