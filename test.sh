#!/usr/bin/env bash
# Builds the program and runs every test.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
cd "$ROOT"

export QT_QPA_PLATFORM=offscreen

setup_build "$ROOT/build"
ctest --test-dir "$ROOT/build" --output-on-failure --parallel "$(nproc)"
