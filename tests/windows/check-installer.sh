#!/usr/bin/env bash
# The installer as a Windows user runs it, silently (/S): it installs the program with its DLLs,
# plugins and Start-menu entry; the installed program starts, and 12,5 m of the first pipe (20 × 4)
# weigh 19,75 kg in it; the uninstaller leaves nothing behind. Runs under Wine, in the display and
# Wine prefix that tools/run-windows-tests set up.
# Usage: check-installer.sh PACKAGES_FOLDER
set -euo pipefail
: "${WINEPREFIX:?run the Windows tests with tools/run-windows-tests}"
installer=$(find "$1" -maxdepth 1 -name '*.exe' | head -1)
[ -n "$installer" ] || { echo "no installer in $1" >&2; exit 1; }
source "$(dirname "$0")/../x11/x11-driving.sh"
mass_spot=(236 210)

drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Pipe Calculator"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Трубный калькулятор"
# Everything on the Windows drive and in the registry that a program of its own might touch.
snapshot() {
    find "$drive_c" -path "$drive_c/windows" -prune -o -print | LC_ALL=C sort
    for key in 'HKLM\Software' 'HKCU\Software'; do
        wine reg export "$key" 'C:\snapshot.reg' /y >/dev/null
        iconv -f UTF-16LE -t UTF-8 "$drive_c/snapshot.reg" | tr -d '\r'
        rm -f "$drive_c/snapshot.reg"
    done
}
# Waits for the processes of the prefix to end, the uninstaller's copy of itself among them.
settle() { wineserver -w; }

settle
snapshot >"$TMPDIR/before"
wine "$installer" /S
settle
for file in pipecalc.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll \
    libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll Uninstall.exe; do
    [ -f "$folder/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
[ -f "$menu/Трубный калькулятор.lnk" ] || { echo "no Start-menu entry in: $(ls "$menu")" >&2; exit 1; }
[ -f "$menu/Uninstall.lnk" ] || { echo "no uninstaller in the Start menu" >&2; exit 1; }

# The installed program, used as a user does; the boxes' texts are read through the clipboard.
wine "$folder/pipecalc.exe" &
program=$!
window=$(wait_for_window --name 'Трубный калькулятор')
wait_for_frame "$window"
type_length "$window" 12,5
box_text() {
    click_at "$window" "$@"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.3
    xclip -selection clipboard -o
}
length=$(box_text "${length_spot[@]}")
mass=$(box_text "${mass_spot[@]}")
[ "$length" = "12,50" ] && [ "$mass" = "19,75" ] ||
    { echo "12,5 m of 20 × 4 gave \"$length\" and \"$mass\", expected 12,50 and 19,75" >&2; exit 1; }
close_by_window_manager "$window"
status=0
wait_for_end "$program" || status=$?
[ "$status" -eq 0 ] || { echo "the program ended with $status" >&2; exit 1; }

wine "$folder/Uninstall.exe" /S
settle
# The uninstaller's copy of itself in the Temp folder goes when Windows restarts. Wine's restart
# leaves the empty folder that held it, which is not the program's.
wineboot -r
settle
find "$drive_c/users" -path '*/Temp/~nsu*.tmp' -type d -empty -delete
snapshot >"$TMPDIR/after"
if ! diff -u "$TMPDIR/before" "$TMPDIR/after" >"$TMPDIR/left"; then
    echo "the uninstaller left behind:" >&2
    grep '^[+-][^+-]' "$TMPDIR/left" >&2
    exit 1
fi
echo "installed, 12,5 m of 20 × 4 weigh 19,75 kg, uninstalled without a trace"
