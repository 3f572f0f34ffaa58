# shellcheck shell=bash
# A private Wine prefix in the world's temporary folder, set up as a Windows machine has it: Wine's
# faces in the prefix's Fonts folder and no others (the Linux fonts stay out of sight), no offer to
# fetch Mono or Gecko, no Linux menu entries; and the Windows programs find Qt and the compiler's
# runtime DLLs in the folders that WINDOWS_QT and WINDOWS_RUNTIME name (tools/windows/build writes
# them down). Sourced by the scripts that run Windows programs under Wine, inside a world of
# tests/support/run-isolated; leaves `windows_path` and the waits of wine-waits.sh defined.
: "${WINDOWS_QT:?names the prefix of Qt for Windows}" "${WINDOWS_RUNTIME:?names the folder of the compiler runtime DLLs}"
: "${TMPDIR:?}"
# shellcheck source=windows-path.sh
source "$(dirname "${BASH_SOURCE[0]}")/windows-path.sh"
# shellcheck source=wine-waits.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-waits.sh"

# Without Wine's menu builder, which makes Linux desktop entries of the Start menu's shortcuts: it
# runs beside the programs at every start of the prefix and for every shortcut an installer makes,
# and goes on after the installer has ended; a Windows machine has nothing of it.
export WINEPREFIX=$TMPDIR/wine-prefix WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEDEBUG=-all
export FONTCONFIG_FILE=$TMPDIR/fonts.conf
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$XDG_CACHE_HOME/fontconfig" \
    >"$FONTCONFIG_FILE"
bounded 300 "Wine's set-up of the prefix (wineboot -i)" wineboot -i >"$TMPDIR/wineboot.log" 2>&1 ||
    { status=$?; cat "$TMPDIR/wineboot.log" >&2; exit "$status"; }
settle 120
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"

WINEPATH="$(windows_path "$WINDOWS_QT/bin");$(windows_path "$WINDOWS_RUNTIME")"
QT_PLUGIN_PATH=$(windows_path "$WINDOWS_QT/plugins")
export WINEPATH QT_PLUGIN_PATH
