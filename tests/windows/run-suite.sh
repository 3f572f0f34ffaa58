#!/usr/bin/env bash
# The Windows build's tests under Wine, inside the world and X server that tools/run-windows-tests
# gives them (tests/support/run-isolated, tests/support/run-under-x.sh): a private Wine prefix in the
# world, set up as a Windows machine has it (wine-prefix.sh), and the shell's handlers for links
# pointed at a stub that records what it is handed. WINDOWS_QT names the Windows Qt.
# Usage: run-suite.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/wine-prefix.sh"

# The mail program and the browser: the stub that records what the shell hands it.
register_opener() {
    local stub command
    stub=$(windows_path "$PWD/$1/opener_stub.exe")
    command="\"${stub//\\/\\\\}\" \"%1\""
    {
        printf 'REGEDIT4\n'
        for scheme in mailto http https; do
            printf '\n[HKEY_CLASSES_ROOT\\%s\\shell\\open\\command]\n@="%s"\n' "$scheme" "${command//\"/\\\"}"
        done
    } >"$TMPDIR/opener.reg"
    bounded 60 "registering the link handlers" wine regedit /S "$(windows_path "$TMPDIR/opener.reg")"
}

# The window tests share the one display, so they run one at a time.
register_opener "$1"
ctest --test-dir "$1" --output-on-failure
