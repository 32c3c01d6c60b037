#!/usr/bin/env bash
# Installs the package on this machine with dpkg, checks that every file is in
# place and the binary's libraries resolve, then removes and purges it and
# checks nothing is left.  Touches the real system, so it runs only as root
# with VARNELO_TEST_DPKG=1, and never over a varnelo already installed.
# Usage: dpkg_round_trip.sh DEB_DIR APP_ID
set -euo pipefail
source "$(dirname "$0")/expected_files.sh"

skip() { echo "SKIP: $*"; exit 77; }
[ "${VARNELO_TEST_DPKG:-0}" = 1 ] || skip "set VARNELO_TEST_DPKG=1 (as root) to install the package"
[ "$(id -u)" -eq 0 ] || skip "dpkg -i needs root"
status() { dpkg-query -W -f='${db:Status-Status}' varnelo 2>/dev/null || true; }
case "$(status)" in
    ""|not-installed) ;;
    *) skip "varnelo is already known to dpkg ($(status)); not touching it" ;;
esac

deb_dir=$1 id=$2
debs=("$deb_dir"/varnelo_*.deb)
[ -f "${debs[0]}" ] || fail "no package in $deb_dir"
trap 'dpkg --purge varnelo >/dev/null 2>&1 || true' EXIT

dpkg -i "${debs[0]}" || fail "dpkg -i failed"
[ "$(status)" = installed ] || fail "status after dpkg -i is '$(status)'"

owned=$(dpkg -L varnelo | while read -r path; do [ -d "$path" ] || echo "$path"; done)
for path in $owned; do
    [ -e "$path" ] || fail "$path listed by dpkg but missing"
done
grep -qx /usr/bin/varnelo <<<"$owned" || fail "dpkg does not own /usr/bin/varnelo"
grep -qx "/usr/share/applications/$id.desktop" <<<"$owned" || fail "menu entry not installed"
ldd /usr/bin/varnelo | grep 'not found' && fail "installed binary has unresolved libraries"
command -v varnelo | grep -qx /usr/bin/varnelo || fail "varnelo is not on PATH"

dpkg -r varnelo || fail "dpkg -r failed"
dpkg --purge varnelo || fail "dpkg --purge failed"
case "$(status)" in ""|not-installed) ;; *) fail "status after purge is '$(status)'" ;; esac
for path in $owned; do
    [ ! -e "$path" ] || fail "$path left behind after removal"
done
echo "installed, checked and removed $(wc -l <<<"$owned") files"
