# Sourced by the packaging tests.  Prints every file an installation must
# hold, relative to its prefix.  Usage: expected_files APP_ID "ICON_SIZES"
expected_files() {
    local id=$1 sizes=$2 size
    echo "bin/varnelo"
    echo "share/applications/$id.desktop"
    echo "share/metainfo/$id.metainfo.xml"
    echo "share/icons/hicolor/scalable/apps/$id.svg"
    for size in $sizes; do
        echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
    echo "share/doc/varnelo/copyright"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
