#pragma once
// A ratio together with the goal it is judged by. The goal goes out as a counter of its own, NAME.max
// or NAME.min, beside the ratio NAME, so that scripts/bench.sh can print "met" or "missed" from the
// benchmark's own output without a second list of goals to keep in step.

#include <benchmark/benchmark.h>

#include <string>

inline void ReportAtMost(benchmark::State& state, const std::string& strName, double dRatio, double dGoal)
{
    state.counters[strName] = dRatio;
    state.counters[strName + ".max"] = dGoal;
}

inline void ReportAtLeast(benchmark::State& state, const std::string& strName, double dRatio, double dGoal)
{
    state.counters[strName] = dRatio;
    state.counters[strName + ".min"] = dGoal;
}
