#!/usr/bin/env bash
# The picture script, run again, writes exactly the pictures kept in resources/.
set -euo pipefail
source=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$source/tools/pictures/make_pictures.sh" "$out"
status=0
for made in "$out"/*; do
    cmp "$made" "$source/resources/$(basename "$made")" || status=1
done
exit $status
