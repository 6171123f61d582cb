// Drawing a long menu costs about what drawing the rows that show costs: rows wholly outside the
// clip are skipped. Reports the ratio of Draw with 100,000 top-level items to Draw with 100, both
// into a 250 by 400 canvas, measured in the same run, after checking that both paint the same picture.
#include "bench/QtBenchMain.h"
#include "platform/qt/QtDrawingContext.h"
#include "preview/MenuPreview.h"
#include "tests/support/TestMenus.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

std::vector<CMenuItem> Menu(size_t nCount)
{
    std::vector<CMenuItem> items;
    items.reserve(nCount);
    for (size_t i = 0; i < nCount; ++i)
        items.push_back(MakeRow(u"Menu item", i % 2 ? u"star" : u"", i % 3 == 0 ? 1 : 0));
    return items;
}

class CTimedDraw {
public:
    explicit CTimedDraw(const std::vector<CMenuItem>& items) : m_style(DefaultStyle()), m_preview(m_style, items) {}

    // Draws once into a fresh white canvas; only the Draw call is timed.
    QImage Draw()
    {
        QImage canvas(250, 400, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        CQtDrawingContext dc(std::move(canvas), QPoint(0, 0), 96);
        const auto start = std::chrono::steady_clock::now();
        m_preview.Draw(dc, {0, 0, 250, 400});
        m_elapsed += std::chrono::steady_clock::now() - start;
        return dc.Finish();
    }

    double Seconds() const { return std::chrono::duration<double>(m_elapsed).count(); }

private:
    CStyleSettings m_style;
    CMenuPreview m_preview;
    std::chrono::steady_clock::duration m_elapsed{};
};

void BM_DrawLongMenuAgainstShortMenu(benchmark::State& state)
{
    const std::vector<CMenuItem> shortMenu = Menu(100);
    const std::vector<CMenuItem> longMenu = Menu(100000);
    CTimedDraw drawShort(shortMenu);
    CTimedDraw drawLong(longMenu);
    if (drawShort.Draw() != drawLong.Draw()) {
        state.SkipWithError("the long menu paints another picture than the short one");
        return;
    }
    CTimedDraw timedShort(shortMenu);
    CTimedDraw timedLong(longMenu);
    for (auto _ : state) {
        const double dBefore = timedLong.Seconds();
        benchmark::DoNotOptimize(timedShort.Draw());
        benchmark::DoNotOptimize(timedLong.Draw());
        state.SetIterationTime(timedLong.Seconds() - dBefore);
    }
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["long_over_short"] = timedLong.Seconds() / timedShort.Seconds();  // goal: at most 2
    state.counters["long_us"] = timedLong.Seconds() * 1e6 / dIterations;
    state.counters["short_us"] = timedShort.Seconds() * 1e6 / dIterations;
}
BENCHMARK(BM_DrawLongMenuAgainstShortMenu)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks<QGuiApplication>(argc, argv);
}
