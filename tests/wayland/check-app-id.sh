#!/usr/bin/env bash
# The compositor matches the program's window to its desktop entry by the app id: the real program
# must send the entry's name (its file name less ".desktop"). Runs inside run-under-wayland.sh;
# PIPECALC names the program, DESKTOP_FILE its desktop entry.
set -euo pipefail
: "${PIPECALC:?}" "${DESKTOP_FILE:?}"
expected=$(basename "$DESKTOP_FILE" .desktop)
log=$(mktemp)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -f "$log"' EXIT
WAYLAND_DEBUG=client "$PIPECALC" 2>"$log" &
pid=$!
for _ in $(seq 300); do
    grep -q 'set_app_id' "$log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
# libwayland writes an object as interface@id, from 1.23 as interface#id.
sent=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_app_id("\(.*\)")$/\1/p' "$log" | head -n 1)
echo "app id sent to the compositor: ${sent:-none}; the desktop entry: $expected"
[ "$sent" = "$expected" ]
