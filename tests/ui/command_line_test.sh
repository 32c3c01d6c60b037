#!/bin/sh
# The program starts whatever --setup holds, and says once on standard error
# what it could not take. Usage: command_line_test.sh VARNELO
set -u
varnelo=$1
status=0

# Runs the program for 2 s with the arguments; 124 from timeout means it was
# still running, that is, it started.
run() {
    err=$(QT_QPA_PLATFORM=offscreen timeout "${limit:-2}" "$varnelo" "$@" 2>&1 >/dev/null)
    code=$?
}

expect() {  # description, expected exit, pattern the output must match (or "")
    if [ "$code" -ne "$2" ]; then
        echo "FAIL $1: exit $code, not $2; output: $err"; status=1; return
    fi
    if [ -n "$3" ]; then
        if ! printf '%s\n' "$err" | grep -q -- "$3"; then echo "FAIL $1: no '$3' in: $err"; status=1; return; fi
        if [ "$(printf '%s\n' "$err" | grep -c 'varnelo:')" -ne 1 ]; then echo "FAIL $1: said more than once: $err"; status=1; return; fi
    elif printf '%s\n' "$err" | grep -q 'varnelo:'; then
        echo "FAIL $1: a message for a good setup: $err"; status=1; return
    fi
    echo "ok $1"
}

run --setup 'f=5&sexp=-1&smant=1&pause=40'
expect "a good setup" 124 ""
run --setup 'file:///tmp/site/index.html#f=5&field=ce'
expect "a page address" 124 ""
run --setup 'f=nan&colour=red&eox=1e308'
expect "a bad setup" 124 'non preso'
run --setup "$(printf 'f=\377\376&eoy=%%')"
expect "bytes that are not UTF-8" 124 'non preso'
run --setup "$(head -c 100000 /dev/zero | tr '\0' '&')"
expect "100 KB of &" 124 'troppo lungo'
run --setup
expect "--setup without its value" 124 'setup'
run --help
expect "--help" 0 ""

# Values the program cannot take are said once, printable and short: no
# escape sequence of the command line reaches the terminal.
printable() {  # description, text the output must hold
    if printf '%s' "$err" | grep -q "$(printf '\033')"; then echo "FAIL $1: an escape byte in: $err"; status=1; return; fi
    if ! printf '%s\n' "$err" | grep -q -F -- "$2"; then echo "FAIL $1: no '$2' in: $err"; status=1; return; fi
    echo "ok $1 (printable)"
}
run --lang "$(printf 'x\033[2Jy')"
printable "an unknown language" 'x?[2Jy'
run --zoom 2 --profile projector
expect "zoom 2, projector" 124 ""
run --analysis --zoom 2 --profile projector --lang en
expect "the analysis window, zoomed, projected" 124 ""
run --zoom 1.5
expect "zoom 1.5" 124 ""
run --zoom 9
expect "zoom 9" 124 ' 3).*: 9$'
run --zoom "$(printf '2\033]0;title\007')"
expect "a zoom holding escapes" 124 ': 2?]0;title?$'
printable "a zoom holding escapes" '2?]0;title?'
run --motion smooth --setup 'speed=0.5'
expect "smooth motion at half speed" 124 ""
run --motion fluid
expect "an unknown motion" 124 '(.*stepped, smooth.*): fluid$'
run --profile pale
expect "an unknown profile" 124 '(.*classic, projector.*): pale$'

# One bad option is named and the rest are taken: the setup's own notice
# names its bad part, so the setup was read.
names() {  # description, patterns the output must all hold
    what=$1; shift
    for pattern in "$@"; do
        if ! printf '%s\n' "$err" | grep -q -F -- "$pattern"; then echo "FAIL $what: no '$pattern' in: $err"; status=1; return; fi
    done
    echo "ok $what"
}
run --zoom 2 --setup 'f=9&junk=1' --analysis=1
names "--analysis=1 beside a setup" 'junk=1'
run --zoom 2 --setup 'f=9&junk=1' --bogus
names "an unknown option beside a setup" '--bogus' 'junk=1'
run --bogus --lang en --setup 'f=9#n=60&junk=1'
names "an unknown option, in English" 'Unknown option, ignored: --bogus' 'junk=1'
run --zoom junk
names "a zoom that is no number" 'resta quello di prima: junk'
# One period of the wave picture into a file, and no window; a file that
# cannot be written is said, with a failing exit.
folder=$(mktemp -d)
limit=30  # writing ends the program; a window that opens instead is what a limit catches
run --gif "$folder/wave.gif" --setup 'f=5&eoy=5'
expect "--gif writes the animation" 0 "Salvato in: $folder/wave.gif"
if [ "$(head -c 6 "$folder/wave.gif" 2>/dev/null)" != "GIF89a" ]; then echo "FAIL --gif: no GIF in $folder/wave.gif"; status=1; fi
run --gif-window "$folder/window.gif" --profile projector
expect "--gif-window writes the whole window" 0 "Salvato in: $folder/window.gif"
if [ "$(head -c 6 "$folder/window.gif" 2>/dev/null)" != "GIF89a" ]; then echo "FAIL --gif-window: no GIF in $folder/window.gif"; status=1; fi
wave_width=$(od -An -tu2 -j6 -N2 "$folder/wave.gif" 2>/dev/null | tr -d ' ')
window_width=$(od -An -tu2 -j6 -N2 "$folder/window.gif" 2>/dev/null | tr -d ' ')
if [ -z "$window_width" ] || [ "${window_width:-0}" -le "${wave_width:-0}" ]; then
    echo "FAIL --gif-window: $window_width pixels wide, not wider than the wave picture's $wave_width"; status=1
fi
run --gif "$folder/no-such-folder/wave.gif" --lang en
expect "--gif into a folder that is not there" 1 "Could not save: $folder/no-such-folder/wave.gif"
limit=2
run --gif
expect "--gif without its value" 124 'gif'
rm -rf "$folder"
exit $status
