#!/usr/bin/env bash
# Runs one Windows test program under Wine, in the display and Wine prefix that
# tools/run-windows-tests set up. The paths a test is given are handed on as Windows sees them,
# on Wine's drive for the Linux root; Qt Test writes its report to a file, printed here. LOG_PIXELS
# gives the screen another DPI for this program alone, as Windows' display setting does (120 for
# 125 %, 144 for 150 %); WINDOWS_DARK_MODE sets Windows' dark mode for apps. The program is given
# TEST_SECONDS (300 unless told), less than CTest's own limit, so that a late one is ended here, with
# what ran in the prefix, and nothing of it is left for the tests after it.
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
# Sets a registry value for this program alone: removed again when it ends.
undo=()
undo_settings() {
    local key_value status=$?
    reset_value() {
        bounded 60 "resetting ${key_value%|*}\\${key_value#*|}" \
            wine reg delete "${key_value%|*}" /v "${key_value#*|}" /f >/dev/null
    }
    for key_value in "${undo[@]}"; do
        # As when it was set: once more after the program's Wine server has gone.
        reset_value || { settle && reset_value; } ||
            { echo "could not reset ${key_value%|*}\\${key_value#*|}" >&2; status=1; }
    done
    rm -f "$report"
    exit "$status"
}
trap undo_settings EXIT
set_for_this_program() {
    local key=$1 name=$2 type=$3 data=$4
    # Once more after the Wine server of the test before has gone, which it may still be doing.
    set_value() {
        bounded 60 "setting $key\\$name" wine reg add "$key" /v "$name" /t "$type" /d "$data" /f >/dev/null
    }
    set_value || { settle && set_value; } || { echo "could not set $key\\$name to $data" >&2; exit 1; }
    undo+=("$key|$name")
}
if [ -n "${LOG_PIXELS:-}" ]; then
    set_for_this_program 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$LOG_PIXELS"
fi
# WINDOWS_DARK_MODE: the apps' colour mode set to dark, as Windows 10 and 11 set it, on a Windows 10
# (the prefix is a Windows 7 otherwise, which has no such mode).
if [ -n "${WINDOWS_DARK_MODE:-}" ]; then
    set_for_this_program 'HKCU\Software\Wine' Version REG_SZ win10
    set_for_this_program 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
        AppsUseLightTheme REG_DWORD 0
fi
status=0
bounded "${TEST_SECONDS:-300}" "$(basename "$program")" wine "$program" "$@" -o "$(windows_path "$report"),txt" ||
    status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    wineserver -k || true
fi
cat "$report"
# Wine's own messages are off (WINEDEBUG): a program that ends abnormally after its report, as in
# a crash while it closes, would otherwise fail without a word.
[ "$status" -eq 0 ] || echo "$(basename "$program") ended with exit code $status" >&2
exit "$status"
