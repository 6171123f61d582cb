#!/usr/bin/env bash
# Every benchmark in full mode, pinned to one core, then each ratio that states a goal beside that
# goal with "met" or "missed". For people: CI runs the benchmarks once in a quick mode and judges none.
#   bash scripts/bench.sh [BUILD_FOLDER] [BENCHMARK_FILTER]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
filter=${2:-.}
[[ -d $build ]] || { echo "bench: no build folder $build; build the default preset first" >&2; exit 2; }

# The last core is the one least likely to carry the machine's own work; VANTRA_BENCH_CORE picks
# another, so that two people timing on one machine do not share a core.
core=${VANTRA_BENCH_CORE:-$(($(nproc) - 1))}
# publish --into works with four threads as users run it; one core would time something else.
threaded=(vantra_bench_site_into)
pinned_for() {
  command -v taskset >/dev/null || return 0
  local cores=$core
  [[ " ${threaded[*]} " == *" $1 "* ]] && cores="$((core >= 3 ? core - 3 : 0))-$core"
  echo "taskset -c $cores"
}

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
unset VANTRA_BENCH_QUICK
found=0
for bench in "$build"/vantra_bench_*; do
  [[ -x $bench ]] || continue
  found=1
  name=$(basename "$bench")
  echo "== $name"
  $(pinned_for "$name") "$bench" --benchmark_filter="$filter" --benchmark_out="$results/$name.json" \
    --benchmark_out_format=json
done
((found)) || { echo "bench: no benchmark in $build" >&2; exit 2; }

echo
echo "== goals"
node "$root/scripts/bench-goals.js" "$results"/*.json
