#!/usr/bin/env bash
# Opens the window on a virtual X display, lets the animation run for a few
# ticks and saves a picture of the window.
#   scripts/screenshot.sh [OUTPUT.png [PROGRAM OPTIONS...]]   default docs/screenshot.png
#   scripts/screenshot.sh docs/screenshot-en.png --lang en     the English window
#   VARNELO=/path/to/varnelo scripts/screenshot.sh   uses that program as built
#   LANG=it_IT.UTF-8 scripts/screenshot.sh          Italian decimal commas, as in the README
# Needs Xvfb, xdotool and ImageMagick's import; installs them when run as root.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUTPUT=${1:-$ROOT/docs/screenshot.png}
shift $(($# > 0 ? 1 : 0))
SECONDS_TO_RUN=${SECONDS_TO_RUN:-5}

tools=(Xvfb:xvfb xdotool:xdotool import:imagemagick)
missing=()
for tool in "${tools[@]}"; do
    command -v "${tool%%:*}" >/dev/null 2>&1 || missing+=("${tool##*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages, install them as root: ${missing[*]}" >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ -z "${VARNELO:-}" ]; then
    source "$ROOT/scripts/setup.sh"
    setup_build "$ROOT/build"
    VARNELO=$ROOT/build/ui/varnelo
fi

# A display number nobody uses.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done

Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -z "${settings:-}" ] || rm -rf "$settings"
}
trap cleanup EXIT

export DISPLAY=":$display"
unset QT_QPA_PLATFORM
# Settings of its own: a language chosen in the user's window stays out of
# the picture.
settings=$(mktemp -d)
export XDG_CONFIG_HOME=$settings
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

"$VARNELO" "$@" &
program=$!

window=
for _ in $(seq 100); do
    window=$(xdotool search --name '^Ondivex_1.10_ARVEDO_TRUSSEL$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "The window did not open." >&2
    exit 1
fi

sleep "$SECONDS_TO_RUN"
mkdir -p "$(dirname "$OUTPUT")"
import -window "$window" "$OUTPUT"
echo "Saved $OUTPUT"
