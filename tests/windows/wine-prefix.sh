# shellcheck shell=bash
# A private Wine prefix in the world's temporary folder, set up as a Windows machine has it: Wine's
# faces in the prefix's Fonts folder and no others (the Linux fonts stay out of sight), no offer to
# fetch Mono or Gecko; and the Windows programs find Qt (WINDOWS_QT names its prefix) and the
# compiler's runtime where they were built. Sourced by the scripts that run Windows programs under
# Wine, inside a world of tests/support/run-isolated; leaves `windows_path` defined.
: "${WINDOWS_QT:?names the prefix of Qt for Windows}" "${TMPDIR:?}"

export WINEPREFIX=$TMPDIR/wine-prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
export FONTCONFIG_FILE=$TMPDIR/fonts.conf
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$XDG_CACHE_HOME/fontconfig" \
    >"$FONTCONFIG_FILE"
# A Linux path as Windows programs see it, on Wine's drive for the Linux root.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
wineboot -i >"$TMPDIR/wineboot.log" 2>&1
wineserver -w
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"

WINEPATH="$(windows_path "$WINDOWS_QT/bin");$(windows_path "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")");$(windows_path /usr/x86_64-w64-mingw32/lib)"
QT_PLUGIN_PATH=$(windows_path "$WINDOWS_QT/plugins")
export WINEPATH QT_PLUGIN_PATH
