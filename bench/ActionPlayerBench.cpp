// The player's "type ID TEXT" puts the text into the field in one piece, so its time grows with the
// text. Reports, from one run, how the time of typing grows from a text of 8,000 characters to ten
// and to a hundred times that (each ratio per tenfold step; linear is about 10, the goal at most 12).
#include "bench/BenchGoal.h"
#include "bench/QtBenchMain.h"
#include "platform/qtwidgets/player/ActionPlayer.h"
#include "platform/qtwidgets/player/ActionScript.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsToType(int nChars)
{
    QWidget window;
    auto* pField = new QLineEdit(&window);
    pField->setObjectName(QStringLiteral("10"));
    pField->setMaxLength(1 << 30);
    (new QVBoxLayout(&window))->addWidget(pField);
    window.show();
    QCoreApplication::processEvents();
    CParsedScript script = ParseActionScript("type 10 " + std::string(static_cast<size_t>(nChars), 'a') + "\n");
    CActionPlayer player(std::move(script.actions));
    const auto start = Clock::now();
    const QString strFailure = player.Run();
    const double dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!strFailure.isEmpty() || pField->text().size() != nChars)
        return -1;
    return dSeconds;
}

void BM_TypeGrowsLinearlyWithTheText(benchmark::State& state)
{
    const int nBase = qEnvironmentVariableIsSet("VANTRA_BENCH_QUICK") ? 800 : 8000;
    double dBase = 0, dTenfold = 0, dHundredfold = 0;
    for (auto _ : state) {
        dBase = SecondsToType(nBase);
        dTenfold = SecondsToType(nBase * 10);
        dHundredfold = SecondsToType(nBase * 100);
        state.SetIterationTime(dHundredfold);
    }
    if (dBase < 0 || dTenfold < 0 || dHundredfold < 0) {
        state.SkipWithError("the text did not arrive whole");
        return;
    }
    ReportAtMost(state, "growth_10x", dTenfold / dBase, 12);
    ReportAtMost(state, "growth_100x_per_10x", dHundredfold / dTenfold, 12);
    state.counters["base_ms"] = dBase * 1e3;
    state.counters["hundredfold_ms"] = dHundredfold * 1e3;
}
BENCHMARK(BM_TypeGrowsLinearlyWithTheText)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks<QApplication>(argc, argv);
}
