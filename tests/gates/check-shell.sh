#!/usr/bin/env bash
# The shell gate: shellcheck finds nothing in any shell script of the tree, that is any file named
# *.sh and any file whose first line starts a shell (#!/bin/sh, #!/usr/bin/env bash, ...); the
# build folders are not the tree's.
# Usage: check-shell.sh TREE
set -euo pipefail
cd "${1:?usage: check-shell.sh TREE}"
scripts=()
while IFS= read -r -d '' file; do
    if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#! */(usr/)?bin/(env +)?(ba|da)?sh( |$)'; then
        scripts+=("$file")
    fi
done < <(find . \( -name .git -o -path './build*' -o -path ./.cache \) -prune -o -type f -print0 | LC_ALL=C sort -z)
[ ${#scripts[@]} -gt 0 ] || { echo "no shell script in $PWD" >&2; exit 1; }
# Each script's sources are found beside it, as their "shellcheck source=" notes name them.
shellcheck --external-sources --source-path=SCRIPTDIR "${scripts[@]}"
echo "shellcheck $(shellcheck --version | sed -n 's/^version: //p'): ${#scripts[@]} scripts, nothing found"
