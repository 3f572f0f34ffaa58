#!/usr/bin/env bash
# The picture script, run again, writes exactly the pictures kept in resources/, and all of them.
set -euo pipefail
source=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$source/tools/pictures/make_pictures.sh" "$out"
status=0
for made in "$out"/*; do
    cmp "$made" "$source/resources/$(basename "$made")" || status=1
done
for kept in "$source"/resources/*.{jpg,bmp,png,ico}; do
    [[ -e $out/$(basename "$kept") ]] || { echo "$(basename "$kept") is kept but no longer made" >&2; status=1; }
done
exit $status
