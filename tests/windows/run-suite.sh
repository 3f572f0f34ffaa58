#!/usr/bin/env bash
# The Windows build's tests under Wine, inside the world and X server that tools/run-windows-tests
# gives them (tests/support/run-isolated, tests/x11/run-under-x.sh): a private Wine prefix in the
# world, set up as a Windows machine has it, and the shell's handlers for links pointed at a stub
# that records what it is handed. WINDOWS_QT names the Windows Qt; the arguments are the build
# folders whose tests run, the first one whole, the others only their window test.
# Usage: run-suite.sh BUILD_FOLDER [BUILD_FOLDER...]
set -euo pipefail
: "${WINDOWS_QT:?names the prefix of Qt for Windows}" "${TMPDIR:?}"

# Wine's faces in the prefix's Fonts folder and no others (the Linux fonts stay out of sight), no
# offer to fetch Mono or Gecko.
export WINEPREFIX=$TMPDIR/wine-prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
export FONTCONFIG_FILE=$TMPDIR/fonts.conf
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$XDG_CACHE_HOME/fontconfig" \
    >"$FONTCONFIG_FILE"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
wineboot -i >"$TMPDIR/wineboot.log" 2>&1
wineserver -w
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"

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
    wine regedit /S "$(windows_path "$TMPDIR/opener.reg")"
}

# The Windows programs find Qt and the compiler's runtime where they were built.
WINEPATH="$(windows_path "$WINDOWS_QT/bin");$(windows_path "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")");$(windows_path /usr/x86_64-w64-mingw32/lib)"
QT_PLUGIN_PATH=$(windows_path "$WINDOWS_QT/plugins")
export WINEPATH QT_PLUGIN_PATH

# The window tests share the one display, so they run one at a time.
register_opener "$1"
ctest --test-dir "$1" --output-on-failure
shift
for build in "$@"; do
    register_opener "$build"
    ctest --test-dir "$build" --output-on-failure -R '^test_window_manager$'
done
