#!/usr/bin/env bash
# The formatting gate: every C++ file of the tree (named *.cpp or *.h) is as the release's
# clang-format makes it with the tree's .clang-format; the build folders are not the tree's.
# Usage: check-format.sh TREE
set -euo pipefail
cd "${1:?usage: check-format.sh TREE}"
# Without it clang-format would take its own default style and find nothing.
[ -f .clang-format ] || { echo "no .clang-format in $PWD" >&2; exit 1; }
files=()
while IFS= read -r -d '' file; do
    files+=("$file")
done < <(find . \( -name .git -o -path './build*' -o -path ./.cache \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' \) -print0 | LC_ALL=C sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no C++ file in $PWD" >&2; exit 1; }
clang-format --dry-run -Werror "${files[@]}"
echo "$(clang-format --version): ${#files[@]} files as it formats them"
