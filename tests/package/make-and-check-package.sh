#!/usr/bin/env bash
# Makes the package as its command does, in a folder of this build, and checks it.
#   make-and-check-package.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
source=$1 build=$2 version=$3
"$source/tools/make-package" "$build/package-build"
exec "$source/tests/package/check-package.sh" "$build/package-build/package/pipecalc_${version}_amd64.deb" \
    "$build/artifacts" "$build/package-root-cache" "$build/artifacts/window.png"
