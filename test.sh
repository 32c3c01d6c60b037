#!/usr/bin/env bash
# Builds the program and runs every test, then builds the whole suite again
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs it there too:
# any finding of theirs fails the run. Then each reader is fuzzed for a
# bounded time (scripts/fuzz.sh). Last comes the browser version: the
# model and views suites compiled to WebAssembly under node, the comparison
# of its digits and lines with the desktop build's, and the page in headless
# chromium.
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
# runs through every command and slider many thousand times. The window also
# runs once on a virtual X server through Qt's xcb plugin
# (tests/ui/x_session.sh), which offscreen never loads. The maths sweep
# keeps all its hard cases but takes 10^5 random arguments a function.
VARNELO_SOAK_TICKS=100000 VARNELO_SWEEP_ARGUMENTS=100000 \
    ctest --test-dir "$ROOT/build-sanitize" --output-on-failure --parallel "$(nproc)"

# Each reader under libFuzzer for 20 s, in its own clang build (build-fuzz/):
# a finding fails the run and its input stays in fuzz-findings/.
"$ROOT/scripts/fuzz.sh" 20

# npm comes with NodeSource's nodejs, which conflicts with Debian's npm
# package: that one is installed only where no npm is on the PATH.
if ! command -v npm >/dev/null 2>&1; then
    if [ "$(id -u)" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends npm
    else
        sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends npm
    fi
fi
# playwright-core exactly as locked; it drives the system chromium and never
# downloads a browser.
if [ ! -f "$ROOT/node_modules/.package-lock.json" ] \
    || [ "$ROOT/package-lock.json" -nt "$ROOT/node_modules/.package-lock.json" ]; then
    (cd "$ROOT" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
fi
"$ROOT/scripts/build-web.sh" -DVARNELO_NATIVE_BUILD="$ROOT/build"
ctest --test-dir "$ROOT/build-web" --output-on-failure --parallel "$(nproc)"
