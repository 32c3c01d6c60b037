#!/usr/bin/env bash
# A short session on a virtual X server, as a student has it: the window
# opens through Qt's xcb plugin, a few buttons are clicked and keys pressed
# with xdotool, the information dialog opens and closes, and End closes the
# program, which must then exit with status 0 (under the sanitizers: with no
# finding, leaks included).
#   x_session.sh VARNELO
set -euo pipefail
program=$1
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "x_session: $tool is missing (scripts/debian-packages.txt lists its package)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
xvfb=
pid=
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "x_session: $*" >&2
    [ -s "$work/program.log" ] && cat "$work/program.log" >&2
    exit 1
}

# Xvfb picks a free display itself and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$program" >"$work/program.log" 2>&1 &
pid=$!
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
window=
for _ in $(seq 600); do
    window=$(windows | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window opened"
    sleep 0.1
done
[ -n "$window" ] || fail "the window did not open"

# Positions are pixels from the window's corner (twips / 15, the centre of
# each control).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
click 96 36    # CE-CM
click 96 76    # CE
click 692 200  # POL. CIR. levogira
click 308 544  # Conduttore
click 40 144   # Slider2, then keys on it
xdotool key --window "$window" Right Right Prior Home End Left
sleep 0.3
click 168 36   # Info...: a second window
for _ in $(seq 100); do
    [ "$(windows | wc -l)" -ge 2 ] && break
    sleep 0.1
done
[ "$(windows | wc -l)" -ge 2 ] || fail "Info... opened no dialog"
xdotool key Return
for _ in $(seq 100); do
    [ "$(windows | wc -l)" -eq 1 ] && break
    sleep 0.1
done
[ "$(windows | wc -l)" -eq 1 ] || fail "Return did not close the information dialog"
sleep 1
click 32 76    # End

for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "End did not end the program"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"
if grep -q -E 'Sanitizer|runtime error' "$work/program.log"; then
    fail "a sanitizer reported a finding"
fi
