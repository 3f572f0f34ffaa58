#!/usr/bin/env bash
# Runs one Windows test program under Wine, in the display and Wine prefix that
# tools/run-windows-tests set up. The paths a test is given are handed on as Windows sees them,
# on Wine's drive for the Linux root; Qt Test writes its report to a file, printed here. LOG_PIXELS
# gives the screen another DPI for this program alone, as Windows' display setting does (120 for
# 125 %, 144 for 150 %). The program is given TEST_SECONDS (300 unless told), less than CTest's own
# limit, so that a late one is ended here, with what ran in the prefix, and nothing of it is left for
# the tests after it.
set -euo pipefail
program=$1
shift
: "${WINEPREFIX:?run the Windows tests with tools/run-windows-tests}"
# shellcheck source=windows-path.sh
source "$(dirname "$0")/windows-path.sh"
# shellcheck source=wine-waits.sh
source "$(dirname "$0")/wine-waits.sh"
[ -n "${ARTIFACT_DIR:-}" ] && mkdir -p "$ARTIFACT_DIR"
for variable in ARTIFACT_DIR OPENER_LOG; do
    [ -n "${!variable:-}" ] && export "$variable=$(windows_path "${!variable}")"
done
report=$(mktemp --suffix=.txt)
trap 'rm -f "$report"' EXIT
dpi_key='HKCU\Control Panel\Desktop'
if [ -n "${LOG_PIXELS:-}" ]; then
    # Once more after the Wine server of the test before has gone, which it may still be doing.
    set_dpi() {
        bounded 60 "setting the DPI" wine reg add "$dpi_key" /v LogPixels /t REG_DWORD /d "$LOG_PIXELS" /f
    }
    set_dpi >/dev/null || { settle && set_dpi >/dev/null; } ||
        { echo "could not set the screen's DPI to $LOG_PIXELS" >&2; exit 1; }
    trap 'bounded 60 "resetting the DPI" wine reg delete "$dpi_key" /v LogPixels /f >/dev/null; rm -f "$report"' EXIT
fi
status=0
bounded "${TEST_SECONDS:-300}" "$(basename "$program")" wine "$program" "$@" -o "$(windows_path "$report"),txt" ||
    status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    wineserver -k || true
fi
cat "$report"
exit "$status"
