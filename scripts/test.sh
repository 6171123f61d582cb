#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds every configuration and runs every check.
# The steps run in the order of the list at the end of this file; the first that fails stops the run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${VANTRA_FUZZ_SECONDS:-120}

current_step=
trap 'status=$?; ((status == 0)) || echo "== FAILED: $current_step (exit status $status)"' EXIT

# Runs one step; under set -e any command of it that fails ends the whole run.
run_step() {
    current_step=$1
    local started=$SECONDS
    shift
    echo
    echo "== $current_step"
    "$@"
    echo "-- $current_step: $((SECONDS - started)) s"
}

build_preset() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$jobs"
}

# Each target fuzzes for fuzz_seconds from its seeds in fuzz/corpus/NAME; what it learns goes to a
# work folder in the build, so the committed seeds stay as they are. A finding's input is kept in
# build-fuzz/findings/NAME/ and named in the output; every target runs before the step fails.
run_one_fuzzer() {
    local name=$1
    local -a options
    read -r -a options <<<"${2:-}"
    local seeds=fuzz/corpus/$name work=build-fuzz/fuzz-work/$name findings=$root/build-fuzz/findings/$name
    local log=build-fuzz/fuzz-logs/$name.log
    if [[ ! -d $seeds ]]; then
        echo "fuzz $name: no seed corpus in $seeds"
        return 1
    fi
    mkdir -p "$work" "$findings" "$(dirname "$log")"
    if "build-fuzz/vantra_fuzz_$name" -max_total_time="$fuzz_seconds" -timeout=10 -print_final_stats=1 "${options[@]}" \
        -artifact_prefix="$findings/" "$work" "$seeds" >"$log" 2>&1; then
        echo "fuzz $name: clean, $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log")"
        return 0
    fi
    tail -n 80 "$log"
    echo "fuzz $name: FINDING; the input is $(grep -o 'Test unit written to .*' "$log" | cut -d' ' -f5-)"
    echo "fuzz $name: reproduce with build-fuzz/vantra_fuzz_$name INPUT (whole log: $root/$log)"
    return 1
}

# The targets run side by side, at most one a core (VANTRA_FUZZ_JOBS lowers that), each for its full
# time; each one's report is printed in the list's order once all have ended.
run_fuzzers() {
    local name line failed=0 slots=${VANTRA_FUZZ_JOBS:-$jobs}
    local reports=build-fuzz/fuzz-reports
    local -a names=() options=()
    # A line is the target's name, then the options it runs with.
    while read -r name line; do
        [[ -n $name ]] || continue
        names+=("$name")
        options+=("$line")
    done <build-fuzz/fuzzers.txt
    rm -rf "$reports"
    mkdir -p "$reports"
    local n
    for n in "${!names[@]}"; do
        name=${names[n]}
        while (($(jobs -rp | wc -l) >= slots)); do
            wait -n || true
        done
        (
            if run_one_fuzzer "$name" "${options[n]}" >"$reports/$name.txt" 2>&1; then
                echo 0 >"$reports/$name.status"
            else
                echo 1 >"$reports/$name.status"
            fi
        ) &
    done
    wait
    for name in "${names[@]}"; do
        cat "$reports/$name.txt"
        [[ $(cat "$reports/$name.status" 2>/dev/null) == 0 ]] || failed=1
    done
    return "$failed"
}

# The C++ files that this checkout changed, against the commit that its work began from: the merge-base
# with main, or, on main itself, the commit before the last (so a clean checkout checks its own last
# change). Uncommitted changes count too. VANTRA_FORMAT_BASE names another base.
changed_cpp_files() {
    local base=${VANTRA_FORMAT_BASE:-}
    if [[ -z $base ]]; then
        base=$(git merge-base HEAD main 2>/dev/null || true)
        if [[ -z $base || $base == $(git rev-parse HEAD) ]]; then
            base=$(git rev-parse --verify -q HEAD~1 || true)
        fi
    fi
    [[ -n $base ]] || return 0
    git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h' ':!fuzz/corpus'
}

check_format() {
    if ! git rev-parse --git-dir >/dev/null 2>&1; then
        echo "not a git checkout: nothing to compare against, format not checked"
        return 0
    fi
    local -a files=()
    mapfile -t files < <(changed_cpp_files)
    if ((${#files[@]} == 0)); then
        echo "no C++ file changed"
        return 0
    fi
    echo "${#files[@]} changed C++ files against .clang-format"
    clang-format --dry-run --Werror "${files[@]}"
}

# Only so that the benchmarks cannot rot: one short pass over small inputs; the figures are not judged.
run_benchmarks() {
    local bench found=0
    for bench in build/vantra_bench_*; do
        [[ -x $bench ]] || continue
        found=1
        echo "-- $bench"
        VANTRA_BENCH_QUICK=1 "$bench" --benchmark_min_time=0.01
    done
    ((found)) || { echo "no benchmark was built"; return 1; }
}

run_step "setup" bash scripts/setup.sh
run_step "format of the changed C++ files (clang-format)" check_format
run_step "build (default)" build_preset default
run_step "unit and host tests" ctest --preset default -j "$jobs"
run_step "browser tests (Chromium)" node --test web-tests/
run_step "build (sanitizers)" build_preset asan
run_step "unit and host tests under ASan, LSan and UBSan" ctest --preset asan -j "$jobs"
run_step "build (fuzzers)" build_preset fuzz
run_step "fuzz targets, ${fuzz_seconds} s each, side by side" run_fuzzers
run_step "benchmarks, quick run" run_benchmarks
echo
echo "== all steps passed in $SECONDS s"
