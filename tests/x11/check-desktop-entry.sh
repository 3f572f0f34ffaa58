#!/usr/bin/env bash
# The desktop matches the program's window to its desktop entry by the window's class: the entry's
# StartupWMClass names the class of WM_CLASS that the real program's window carries. Runs inside
# tests/support/run-under-x.sh; PIPECALC names the program, DESKTOP_FILE its desktop entry.
set -euo pipefail
: "${PIPECALC:?}" "${DESKTOP_FILE:?}"
# shellcheck source=../support/x11-driving.sh
source "$(dirname "$0")/../support/x11-driving.sh"

"$PIPECALC" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(wait_for_window --pid "$pid")
wm_class=$(xprop -id "$window" WM_CLASS)
expected=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_FILE")
echo "$wm_class; the entry's StartupWMClass: ${expected:-none}"
# WM_CLASS(STRING) = "instance", "class"
class=$(sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
if [ -z "$expected" ] || [ "$class" != "$expected" ]; then
    echo "the window's class \"$class\" is not the entry's StartupWMClass \"$expected\"" >&2
    exit 1
fi
