#!/usr/bin/env bash
# Builds the browser version into build-web/ with Debian's emscripten; the
# page ends up in build-web/site/ (open build-web/site/index.html).
#   scripts/build-web.sh [cmake options...]
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$ROOT"

install_missing_packages

# The emscripten linker runs JavaScript tools that look for acorn among
# Debian's node modules. EM_CACHE stays unset: Debian ships a frozen cache.
export NODE_PATH=/usr/share/nodejs
unset EM_CACHE

dir="$ROOT/build-web"
generator=()
if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)
fi
emcmake cmake -S "$ROOT" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$dir" --parallel "$(nproc)"
