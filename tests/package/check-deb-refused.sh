#!/usr/bin/env bash
# A plain `cpack -G DEB` in a build that embeds libjpeg stops, and says how to make the package.
#   check-deb-refused.sh BUILD_DIR
set -euo pipefail
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
(cd "$1" && cpack -G DEB -B "$out/package") >"$out/cpack.log" 2>&1 || status=$?
cat "$out/cpack.log"
if [ "$status" -eq 0 ] || ! grep -q 'PIPECALC_STATIC_JPEG=OFF' "$out/cpack.log"; then
    echo "cpack made a Debian package of a build that embeds libjpeg" >&2
    exit 1
fi
if find "$out/package" -name '*.deb' 2>/dev/null | grep -q .; then
    echo "a package was left behind" >&2
    exit 1
fi
