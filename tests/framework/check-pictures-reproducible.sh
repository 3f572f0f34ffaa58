#!/usr/bin/env bash
# The picture script, run again, makes the pictures kept in resources/, and all of them: the same
# pixels, a JPEG picture's within what its encoder may change (tools/pictures/compare.py).
set -euo pipefail
source=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$source/tools/pictures/make_pictures.sh" "$out"
/usr/bin/python3 "$source/tools/pictures/pictures.py" compare "$out" "$source/resources"
