#!/usr/bin/env bash
# Start-up time, peak memory and CPU while ticking of the real program,
# measured against an empty Qt window of the same size that repaints every
# 300 ms (bench/ui/empty_window.cpp), on a virtual X display.
#
#   bench/ui/startup.sh [path/to/varnelo [path/to/empty_window]]
#
# Defaults: build/ui/varnelo and build/bench/ui/empty_window. RUNS (default 5)
# sets how many times each program starts; TICK_SECONDS (default 10) how long
# the CPU is measured while it ticks. Needs Xvfb, xdotool and GNU time; when
# run as root it installs whichever is missing.
set -euo pipefail
trap 'echo "startup.sh: failed at line $LINENO" >&2' ERR

root="$(cd "$(dirname "$0")/../.." && pwd)"
program="$(realpath "${1:-$root/build/ui/varnelo}")"
empty="$(realpath "${2:-$(dirname "$program")/../bench/ui/empty_window}")"
runs="${RUNS:-5}"
tick_seconds="${TICK_SECONDS:-10}"
program_title="Ondivex_1.10_ARVEDO_TRUSSEL"
empty_title="Varnelo empty window"

for binary in "$program" "$empty"; do
    [[ -x "$binary" ]] || { echo "not found: $binary (build it first)" >&2; exit 1; }
done

missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xdotool >/dev/null || missing+=(xdotool)
[[ -x /usr/bin/time ]] || missing+=(time)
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

# One start of a program: appends "startup_ms rss_kb cpu_percent" to $3.
measure() {
    local binary="$1" title="$2" results="$3"
    local report="$work/time.txt" started mapped before after
    started="$(now_ms)"
    /usr/bin/time -v -o "$report" "$binary" >/dev/null 2>&1 &
    local time_pid=$!
    # xdotool search --sync waits half a second between its searches, too
    # coarse for start-up times of a few hundred milliseconds: poll instead.
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
        if (($(now_ms) - started > 15000)); then
            # Seen now and then on Xvfb with no window manager: the window is
            # never reported as mapped. Say so, and start it once more.
            echo "$title did not appear within 15 s; starting it again" >&2
            pkill -P "$time_pid" || true
            wait "$time_pid" || true
            if [[ "${4:-}" == retried ]]; then echo "$title never appeared" >&2; exit 1; fi
            measure "$binary" "$title" "$results" retried
            return
        fi
        sleep 0.01
    done
    mapped="$(now_ms)"
    app_pid="$(pgrep -P "$time_pid" | head -n 1)"
    # Let the first paint and the first ticks settle before measuring.
    sleep 1
    before="$(cpu_ticks "$app_pid")"
    sleep "$tick_seconds"
    after="$(cpu_ticks "$app_pid")"
    kill "$app_pid"
    wait "$time_pid" || true
    app_pid=""
    local rss
    rss="$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$report")"
    echo "$((mapped - started)) $rss $(awk -v d="$((after - before))" -v hz="$clock_ticks" -v s="$tick_seconds" \
        'BEGIN { printf "%.3f", 100 * d / hz / s }')" >>"$results"
}

median() {  # column $1 of file $2
    awk -v c="$1" '{ print $c }' "$2" | sort -g | awk '{ v[NR] = $1 }
        END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

: >"$work/program"
: >"$work/empty"
for run in $(seq "$runs"); do
    echo "run $run of $runs..." >&2
    measure "$program" "$program_title" "$work/program"
    measure "$empty" "$empty_title" "$work/empty"
done

echo "Each program started $runs times on Xvfb; CPU over $tick_seconds s of ticking."
echo
echo "Every run (start-up ms, peak RSS KiB, CPU % of one core):"
sed 's/^/varnelo: /' "$work/program"
sed 's/^/empty window: /' "$work/empty"
echo
printf '%-24s %12s %14s %10s\n' "median" "varnelo" "empty window" "ratio"
report_row() {
    local name="$1" column="$2" p e
    p="$(median "$column" "$work/program")"
    e="$(median "$column" "$work/empty")"
    printf '%-24s %12s %14s %10s\n' "$name" "$p" "$e" "$(awk -v p="$p" -v e="$e" 'BEGIN { if (e > 0) printf "%.2f", p / e; else print "-" }')"
}
report_row "start-up to mapped (ms)" 1
report_row "peak RSS (KiB)" 2
report_row "CPU while ticking (%)" 3
echo
echo "Targets: start-up <= 1.2x and peak RSS <= 1.25x the empty window; CPU <= 1 % of one core."
