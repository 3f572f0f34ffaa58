#!/usr/bin/env bash
# The waits on Wine (wine-waits.sh) with a program of the prefix that never ends, as a hung one
# would: waiting for the prefix's end, and for a Wine command's, each fails at its bound and names
# what still runs; the prefix is ended afterwards.
set -euo pipefail
: "${WINEPREFIX:?run the Windows tests with tools/run-windows-tests}"
# shellcheck source=wine-waits.sh
source "$(dirname "$0")/wine-waits.sh"
fail() { echo "$*" >&2; exit 1; }
trap 'wineserver -k 2>/dev/null || true' EXIT
said=$TMPDIR/said

runs_notepad() { [[ $(prefix_processes) == *notepad.exe* ]]; }
wine notepad &
for _ in $(seq 300); do
    runs_notepad && break
    sleep 0.1
done
runs_notepad || fail "notepad did not start within 30 s: $(prefix_processes)"

status=0
settle 5 2>"$said" || status=$?
[ "$status" -ne 0 ] || fail "the prefix was taken as ended with notepad running"
grep -q "did not end within 5 s" "$said" && grep -q 'notepad\.exe' "$said" ||
    fail "the wait for the prefix's end did not name notepad: $(cat "$said")"

status=0
bounded 5 "a second notepad" wine notepad 2>"$said" || status=$?
[ "$status" -eq 124 ] || fail "a Wine command that does not end gave $status, expected 124"
grep -q "a second notepad did not end within 5 s" "$said" && grep -q 'notepad\.exe' "$said" ||
    fail "the bounded command was not named with what ran: $(cat "$said")"
echo "both waits failed at their bound, naming what still ran"
