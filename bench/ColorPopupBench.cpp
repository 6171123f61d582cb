// The colour popup draws its cells into its off-screen picture once; a hover change redraws only the
// two cells that change, and a repaint only copies the picture. Reports, from one run, the time of a
// hover step (pointer into the next cell, up to the screen) and of a whole repaint, each against
// drawing all 141 cells into the picture.
#include "bench/QtBenchMain.h"
#include "controls/ColorPicker.h"
#include "controls/ColorPopup.h"
#include "controls/NamedColors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsOf(Clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

QPoint CenterOf(const CRect& rc)
{
    return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

void MovePointer(QWidget& popup, const QPoint& pt)
{
    QMouseEvent move(QEvent::MouseMove, pt, popup.mapToGlobal(pt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&popup, &move);
    QCoreApplication::processEvents();
}

void BM_HoverStepAndRepaintAgainstDrawingAllCells(benchmark::State& state)
{
    QWidget window;
    auto* pPicker = new CColorPicker(&window);
    pPicker->setGeometry(10, 10, 60, pPicker->height());
    window.show();
    QCoreApplication::processEvents();
    pPicker->click();
    CColorPopup* pPopup = pPicker->Popup();
    QCoreApplication::processEvents();

    const CColorPopupLayout& layout = pPopup->Layout();
    CColorPopupCanvas canvas(layout, CPopupColors{Qt::white, Qt::gray, Qt::white, Qt::black}, pPopup->font(),
                             QStringLiteral("More Colors..."), 1.0);
    Clock::duration allCells{};
    Clock::duration hoverSteps{};
    Clock::duration repaints{};
    int32_t nCell = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        canvas.DrawAll(nCell, pPopup->StartCell());
        allCells += Clock::now() - start;

        nCell = (nCell + 1) % g_nNamedColorCount;
        start = Clock::now();
        MovePointer(*pPopup, CenterOf(layout.CellRect(nCell)));
        const Clock::duration hoverStep = Clock::now() - start;
        hoverSteps += hoverStep;
        state.SetIterationTime(SecondsOf(hoverStep));

        start = Clock::now();
        pPopup->repaint();
        repaints += Clock::now() - start;
    }
    benchmark::DoNotOptimize(canvas.Image().constBits());
    if (pPopup->HoverCell() != nCell)
        state.SkipWithError("the pointer did not move the hover");
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["hover_over_all_cells"] = SecondsOf(hoverSteps) / SecondsOf(allCells);  // goal: well below 1
    state.counters["repaint_over_all_cells"] = SecondsOf(repaints) / SecondsOf(allCells);  // no cell drawn
    state.counters["all_cells_us"] = SecondsOf(allCells) * 1e6 / dIterations;
    state.counters["hover_us"] = SecondsOf(hoverSteps) * 1e6 / dIterations;
    state.counters["repaint_us"] = SecondsOf(repaints) * 1e6 / dIterations;
}
BENCHMARK(BM_HoverStepAndRepaintAgainstDrawingAllCells)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks<QApplication>(argc, argv);
}
