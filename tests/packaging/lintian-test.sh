#!/usr/bin/env bash
# Makes the Debian package from the build and has lintian check it: no errors allowed.
#   lintian-test.sh BUILD_DIR
set -euo pipefail
BUILD="$1"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$OUT" >/dev/null
deb="$(ls "$OUT"/*.deb)"
contents="$(dpkg-deb -c "$deb")"
for f in usr/share/metainfo/org.arvelle.arvelle.metainfo.xml usr/share/bash-completion/completions/arvelle-cli \
  usr/share/man/man1/arvelle.1.gz usr/share/man/man1/arvelle-cli.1.gz usr/share/doc/arvelle/copyright; do
  grep -q "\./$f\$" <<<"$contents" || { echo "FAIL: the package lacks /$f"; exit 1; }
done
lintian --fail-on error --tag-display-limit 0 "$deb"
