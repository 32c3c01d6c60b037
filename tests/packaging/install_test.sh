#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that every desktop file
# lands where menus, icon themes and software centres look for it.
# Usage: install_test.sh BUILD_DIR APP_ID "ICON_SIZES"
set -euo pipefail
source "$(dirname "$0")/expected_files.sh"

build=$1 id=$2 sizes=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=$(expected_files "$id" "$sizes")
actual=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
if [ "$actual" != "$(sort <<<"$expected")" ]; then
    diff <(sort <<<"$expected") <(echo "$actual") >&2 || true
    fail "installed files differ from the expected set (< expected, > installed)"
fi

[ -x "$prefix/bin/varnelo" ] || fail "bin/varnelo is not executable"
file -b "$prefix/bin/varnelo" | grep -q '^ELF' || fail "bin/varnelo is not an ELF program"

entry="$prefix/share/applications/$id.desktop"
grep -qx 'Exec=varnelo' "$entry" || fail "the menu entry does not start the installed binary"
grep -qx "Icon=$id" "$entry" || fail "the menu entry does not name the installed icon"
grep -qx 'Categories=Education;Science;Physics;' "$entry" || fail "wrong menu categories"

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch the installed menu entry"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo id differs from the file name"
! grep -n '@[A-Z_]*@' "$metainfo" || fail "the metainfo has unsubstituted variables"
grep -q 'docs/screenshot.png</image>' "$metainfo" || fail "the metainfo lacks the README screenshot"

for size in $sizes; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file -b "$png" | grep -q "^PNG image data, $size x $size," \
        || fail "$png is not a ${size}x${size} PNG: $(file -b "$png")"
done
file -b "$prefix/share/icons/hicolor/scalable/apps/$id.svg" | grep -q 'SVG' \
    || fail "the scalable icon is not an SVG"

echo "installed $(wc -l <<<"$expected") files under a scratch prefix"
