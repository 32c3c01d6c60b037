#!/usr/bin/env bash
# Builds the program and runs every test, then builds the whole suite again
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs it there too:
# any finding of theirs fails the run.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
cd "$ROOT"

export QT_QPA_PLATFORM=offscreen

setup_build "$ROOT/build"
ctest --test-dir "$ROOT/build" --output-on-failure --parallel "$(nproc)"

setup_build "$ROOT/build-sanitize" -DVARNELO_SANITIZE=ON -DVARNELO_BUILD_BENCH=OFF -DVARNELO_BUILD_UI=ON
suppressions="$ROOT/tests/sanitizer"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:print_stacktrace=1:check_initialization_order=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$suppressions/ubsan.supp"
# A sanitized tick costs about four times as much; a tenth of the soak still
# runs through every command and slider many thousand times. The maths sweep
# keeps all its hard cases but takes 10^5 random arguments a function.
VARNELO_SOAK_TICKS=100000 VARNELO_SWEEP_ARGUMENTS=100000 \
    ctest --test-dir "$ROOT/build-sanitize" --output-on-failure --parallel "$(nproc)"
