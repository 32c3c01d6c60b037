#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its control fields and
# contents.  Leaves the .deb in OUT_DIR for the dpkg round trip.
# Usage: deb_test.sh BUILD_DIR OUT_DIR APP_ID "ICON_SIZES"
set -euo pipefail
source "$(dirname "$0")/expected_files.sh"

build=$1 out=$2 id=$3 sizes=$4
rm -rf "$out"
mkdir -p "$out"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log" >&2; fail "cpack -G DEB failed"; }

debs=("$out"/varnelo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one varnelo_*.deb in $out"
deb=${debs[0]}
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ "$(basename "$deb")" = "varnelo_${version}_$(dpkg --print-architecture).deb" ] \
    || fail "unexpected package file name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = varnelo ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = science ] || fail "Section is '$(field Section)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong Architecture"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] \
    || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"

# shlibdeps must have resolved the Qt libraries the binary links, and the
# font package must sit beside them.
depends=$(field Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//')
for package in libc6 libstdc++6 libqt6core6 libqt6widgets6 fonts-liberation2; do
    grep -qx "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done

listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 ~ /^-/ {print $6}' <<<"$listing" | sed 's|^\./usr/||' | sort)
expected=$(expected_files "$id" "$sizes" | sort)
if [ "$files" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$files") >&2 || true
    fail "package files differ from the expected set (< expected, > packaged)"
fi
awk '{print $6}' <<<"$listing" | grep -v '^\./usr/\|^\./$' \
    && fail "the package writes outside /usr"
awk '$2 != "root/root"' <<<"$listing" | grep . && fail "files not owned by root"
grep -q '^-rwxr-xr-x .* \./usr/bin/varnelo$' <<<"$listing" \
    || fail "/usr/bin/varnelo is not mode 0755"

unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
file -b "$unpacked/usr/bin/varnelo" | grep -q ', stripped' || fail "the packaged binary is not stripped"

echo "built $(basename "$deb"): Depends: $(field Depends)"
