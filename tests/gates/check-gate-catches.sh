#!/usr/bin/env bash
# A gate's own test: in a small tree with the repository's settings, the gate passes tidy files and
# fails on deliberately broken ones, naming each, whether it finds them by name or by first line.
# Usage: check-gate-catches.sh format|shell SOURCE_DIR
set -euo pipefail
gate=${1:?usage: check-gate-catches.sh format|shell SOURCE_DIR}
source_dir=${2:?usage: check-gate-catches.sh format|shell SOURCE_DIR}
tree=$TMPDIR/tree
report=$TMPDIR/report
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$tree/lib" "$tree/build"
cp "$source_dir/.clang-format" "$source_dir/.shellcheckrc" "$tree/"

case $gate in
format)
    printf 'int twice(int value) {\n    return 2 * value;\n}\n' >"$tree/lib/Tidy.cpp"
    printf '#pragma once\n\nint twice(int value);\n' >"$tree/lib/Tidy.h"
    broken=(lib/Broken.cpp lib/Broken.h)
    printf 'int  twice( int value ){return 2*value;}\n' >"$tree/lib/Broken.cpp"
    printf '#pragma once\nint twice(int  value) ;\n' >"$tree/lib/Broken.h"
    ;;
shell)
    printf '#!/usr/bin/env bash\nset -euo pipefail\necho "hello, ${1:-world}"\n' >"$tree/lib/greet"
    printf '# shellcheck shell=bash\ngreeting="hello"\necho "$greeting"\n' >"$tree/lib/sourced.sh"
    broken=(lib/tidy-up lib/stale.sh)
    printf '#!/bin/sh\nrm -rf $1/stale\n' >"$tree/lib/tidy-up"
    printf '# shellcheck shell=bash\ncd $1\n' >"$tree/lib/stale.sh"
    ;;
*) fail "no such gate: $gate" ;;
esac
chmod +x "$tree/lib/"*
run_gate() { "$(dirname "$0")/check-$gate.sh" "$tree" >"$report" 2>&1; }

# The build folders are not the tree's: a broken file there is not looked at.
mkdir "$TMPDIR/aside"
cp "$tree/${broken[0]}" "$tree/build/"
for file in "${broken[@]}"; do
    mv "$tree/$file" "$TMPDIR/aside/"
done
run_gate || { cat "$report" >&2; fail "the $gate gate failed on tidy files"; }
for file in "${broken[@]}"; do
    mv "$TMPDIR/aside/${file##*/}" "$tree/$file"
done
status=0
run_gate || status=$?
[ "$status" -ne 0 ] || { cat "$report" >&2; fail "the $gate gate passed broken files"; }
for file in "${broken[@]}"; do
    grep -qF "$file" "$report" || { cat "$report" >&2; fail "the $gate gate did not name $file"; }
done
echo "the $gate gate passes tidy files and fails on broken ones, naming each"
