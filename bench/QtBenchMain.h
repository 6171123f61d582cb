#pragma once
// What the main function of a benchmark that needs a Qt application object does: the benchmarks run
// on the offscreen platform unless QT_QPA_PLATFORM names another.

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

template <class TApplication> int RunQtBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
