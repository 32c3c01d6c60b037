#!/usr/bin/env bash
# Start-up time, peak memory and CPU while ticking of the real program,
# measured on a virtual X display against two yardsticks started alternately
# with it: the program's controls as plain Qt controls
# (bench/ui/plain_controls.cpp), the floor for its start-up, and an empty Qt
# window of the same size (bench/ui/empty_window.cpp). Both repaint every
# 300 ms, as the program ticks.
#
#   bench/ui/startup.sh [path/to/varnelo [path/to/plain_controls [path/to/empty_window]]]
#
# Defaults: build/ui/varnelo, build/bench/ui/plain_controls and
# build/bench/ui/empty_window. RUNS (default 5) sets how many times each
# program starts; TICK_SECONDS (default 10) how long the CPU is measured while
# it ticks, 0 to measure start-up only. Needs Xvfb and xdotool; when run as
# root it installs whichever is missing.
set -euo pipefail
trap 'echo "startup.sh: failed at line $LINENO" >&2' ERR

root="$(cd "$(dirname "$0")/../.." && pwd)"
program="$(realpath "${1:-$root/build/ui/varnelo}")"
plain="$(realpath "${2:-$(dirname "$program")/../bench/ui/plain_controls}")"
empty="$(realpath "${3:-$(dirname "$program")/../bench/ui/empty_window}")"
runs="${RUNS:-5}"
tick_seconds="${TICK_SECONDS:-10}"
program_title="Ondivex_1.10_ARVEDO_TRUSSEL"
plain_title="Varnelo plain controls"
empty_title="Varnelo empty window"

for binary in "$program" "$plain" "$empty"; do
    [[ -x "$binary" ]] || { echo "not found: $binary (build it first)" >&2; exit 1; }
done

missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xdotool >/dev/null || missing+=(xdotool)
if ((${#missing[@]})); then
    if [[ $(id -u) -ne 0 ]]; then
        echo "missing: ${missing[*]}; install them or run as root" >&2
        exit 1
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
    [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
display=90
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done
export QT_QPA_PLATFORM=xcb

clock_ticks="$(getconf CLK_TCK)"
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# CPU time all threads of a process have had so far, in ms, to the nanosecond.
cpu_ms() { awk '{ ns += $1 } END { printf "%.1f", ns / 1e6 }' /proc/"$1"/task/*/schedstat; }

# One start of a program: appends "startup_ms startup_cpu_ms rss_kb cpu_percent"
# to $3.
measure() {
    local binary="$1" title="$2" results="$3"
    local started mapped startup_cpu before after rss ticking="-"
    started="$(now_ms)"
    "$binary" >/dev/null 2>&1 &
    app_pid=$!
    # xdotool search --sync waits half a second between its searches, too
    # coarse for start-up times of a few tens of milliseconds: poll instead.
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
        if (($(now_ms) - started > 15000)); then
            # Seen now and then on Xvfb with no window manager: the window is
            # never reported as mapped. Say so, and start it once more.
            echo "$title did not appear within 15 s; starting it again" >&2
            kill "$app_pid" || true
            wait "$app_pid" || true
            app_pid=""
            if [[ "${4:-}" == retried ]]; then echo "$title never appeared" >&2; exit 1; fi
            measure "$binary" "$title" "$results" retried
            return
        fi
        sleep 0.01
    done
    mapped="$(now_ms)"
    startup_cpu="$(cpu_ms "$app_pid")"
    # Let the first paint and the first ticks settle before measuring.
    sleep 1
    if ((tick_seconds > 0)); then
        before="$(cpu_ticks "$app_pid")"
        sleep "$tick_seconds"
        after="$(cpu_ticks "$app_pid")"
        ticking="$(awk -v d="$((after - before))" -v hz="$clock_ticks" -v s="$tick_seconds" \
            'BEGIN { printf "%.3f", 100 * d / hz / s }')"
    fi
    rss="$(awk '/^VmHWM:/ { print $2 }' "/proc/$app_pid/status")"
    kill "$app_pid"
    wait "$app_pid" || true
    app_pid=""
    echo "$((mapped - started)) $startup_cpu $rss $ticking" >>"$results"
}

median() {  # column $1 of file $2
    awk -v c="$1" '$c != "-" { print $c }' "$2" | sort -g | awk '{ v[NR] = $1 }
        END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

: >"$work/program"
: >"$work/plain"
: >"$work/empty"
for run in $(seq "$runs"); do
    echo "run $run of $runs..." >&2
    measure "$program" "$program_title" "$work/program"
    measure "$plain" "$plain_title" "$work/plain"
    measure "$empty" "$empty_title" "$work/empty"
done

echo "Each program started $runs times on Xvfb, alternately; CPU over $tick_seconds s of ticking."
echo
echo "Every run (start-up ms, CPU ms by then, peak RSS KiB, CPU % of one core while ticking):"
sed 's/^/varnelo: /' "$work/program"
sed 's/^/plain controls: /' "$work/plain"
sed 's/^/empty window: /' "$work/empty"
echo
ratio() { awk -v p="$1" -v e="$2" 'BEGIN { if (p != "-" && e > 0) printf "%.2f", p / e; else print "-" }'; }
printf '%-26s %10s %10s %10s %9s %9s\n' "median" "varnelo" "plain" "empty" "/ plain" "/ empty"
report_row() {
    local name="$1" column="$2" p c e
    p="$(median "$column" "$work/program")"
    c="$(median "$column" "$work/plain")"
    e="$(median "$column" "$work/empty")"
    printf '%-26s %10s %10s %10s %9s %9s\n' "$name" "$p" "$c" "$e" "$(ratio "$p" "$c")" "$(ratio "$p" "$e")"
}
report_row "start-up to mapped (ms)" 1
report_row "CPU by then (ms)" 2
report_row "peak RSS (KiB)" 3
report_row "CPU while ticking (%)" 4
echo
echo "Targets: start-up <= 1.2x the plain controls; peak RSS <= 1.25x the empty window;"
echo "CPU while ticking <= 1 % of one core."
