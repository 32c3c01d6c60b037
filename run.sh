#!/usr/bin/env bash
# Builds what is missing and opens the window.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

setup_build "$ROOT/build"
exec "$ROOT/build/ui/varnelo" "$@"
