#!/usr/bin/env bash
# Makes the Debian package from the build and has lintian check it: no errors allowed.
#   lintian-test.sh BUILD_DIR
set -euo pipefail
BUILD="$1"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$OUT" >/dev/null
deb="$(ls "$OUT"/*.deb)"
dpkg-deb -c "$deb" | grep -q './usr/share/metainfo/org.arvelle.arvelle.metainfo.xml' || { echo "no metainfo"; exit 1; }
dpkg-deb -c "$deb" | grep -q './usr/share/bash-completion/completions/arvelle-cli' || { echo "no completion"; exit 1; }
lintian --fail-on error --no-tag-display-limit "$deb"
