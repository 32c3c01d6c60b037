#!/usr/bin/env bash
# Builds the readers' fuzz targets with clang and libFuzzer in build-fuzz/
# and runs each for SECONDS (default 20). A finding fails the run; its input
# stays in fuzz-findings/ (kept out of git), and what the target found new is
# kept in build-fuzz/corpus/ for the next run. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
source "$(dirname "$0")/setup.sh"

seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(setup command_line take_away number_text)

setup_build "$ROOT/build-fuzz" -DVARNELO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo

findings="$ROOT/fuzz-findings"
mkdir -p "$findings"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:print_stacktrace=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=()
for target in "${targets[@]}"; do
    corpus="$ROOT/build-fuzz/corpus/$target"
    mkdir -p "$corpus"
    dict=()
    [ -f "$ROOT/fuzz/$target.dict" ] && dict=(-dict="$ROOT/fuzz/$target.dict")
    log="$ROOT/build-fuzz/$target.log"
    # New inputs go to the first folder; the seeds in the repository are only read.
    if "$ROOT/build-fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=8192 -print_final_stats=1 -artifact_prefix="$findings/$target-" "${dict[@]}" \
        "$corpus" "$ROOT/fuzz/corpus/$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
        cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
        echo "fuzz $target: ${seconds} s, $runs runs, $rate runs/s, $cov edges covered"
    else
        failed+=("$target")
        echo "fuzz $target: FINDING, input kept as $(ls -t "$findings/$target-"* 2>/dev/null | head -1)" >&2
        grep -E 'ERROR|broken:|SUMMARY|#[0-9]+ 0x' "$log" | head -20 >&2
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz findings in: ${failed[*]}; see docs/robustness.md to turn one into a regression test" >&2
    exit 1
fi
