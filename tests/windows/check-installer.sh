#!/usr/bin/env bash
# The installer as a Russian Windows user runs it, under Wine in the display and Wine prefix that
# tools/run-windows-tests set up:
#   - through its pages, read by PAGE_READER (InstallerPages.cpp), a picture of each in ARTIFACTS:
#     no licence to accept, every text with room for its lines (the progress page's line of the
#     step under way, which changes many times a second, aside), the program's name in the footer,
#     and on the last page the offer to start the program, which then starts, and to show the
#     notices; the folder is one of the user's choice;
#   - what it installed there: the program with its DLLs, plugins, Qt's Russian texts and
#     third-party notices, the Start-menu entries in Russian, the entry in the list of programs with
#     all its values, and the program itself, which reads Qt's texts from its folder and in which
#     12,5 m of the first pipe (20 × 4) weigh 19,75 kg;
#   - run again, through its pages, it asks in Russian whether to uninstall the installed version
#     and offers that version's folder; then once more silently (/S): each time into that folder,
#     with nothing of the version before left behind;
#   - the uninstaller leaves nothing behind.
# The package's other form, the zip, carries the same notices.
# Usage: check-installer.sh INSTALLER PAGE_READER ARTIFACTS
set -euo pipefail
: "${WINEPREFIX:?run the Windows tests with tools/run-windows-tests}"
: "${SUPPLIER_MAIL:?}" "${SUPPLIER_SITE:?}" "${PROGRAM_VERSION:?}"
installer=$1 reader=$2 artifacts=$3
[ -f "$installer" ] || { echo "no installer: $installer" >&2; exit 1; }
# shellcheck source=../support/x11-driving.sh
source "$(dirname "$0")/../support/x11-driving.sh"
mass_spot=(236 210)
# shellcheck source=windows-path.sh
source "$(dirname "$0")/windows-path.sh"
# shellcheck source=wine-waits.sh
source "$(dirname "$0")/wine-waits.sh"
fail() { echo "$*" >&2; exit 1; }
# A program that a failed check leaves running would keep the test from ending.
trap 'status=$?; [ "$status" -eq 0 ] || wineserver -k 2>/dev/null || true' EXIT
mkdir -p "$artifacts"

drive_c=$WINEPREFIX/drive_c
product='Трубный калькулятор "Омрелит"'
chosen='C:\Программы\Трубный калькулятор'
folder="$drive_c/Программы/Трубный калькулятор"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Трубный калькулятор"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\pipecalc'
# Everything on the Windows drive and in the registry that a program of its own might touch.
snapshot() {
    local key
    find "$drive_c" -path "$drive_c/windows" -prune -o -print | LC_ALL=C sort
    for key in 'HKLM\Software' 'HKCU\Software'; do
        bounded 60 "reading the registry's $key" wine reg export "$key" 'C:\snapshot.reg' /y >/dev/null
        iconv -f UTF-16LE -t UTF-8 "$drive_c/snapshot.reg" | tr -d '\r'
        rm -f "$drive_c/snapshot.reg"
    done
}
same_as() {
    snapshot >"$TMPDIR/now"
    diff -u "$TMPDIR/$1" "$TMPDIR/now" >"$TMPDIR/changes" && return
    echo "$2:" >&2
    grep '^[+-][^+-]' "$TMPDIR/changes" >&2
    exit 1
}
# Goes through the installer's pages; leaves their report in $TMPDIR/NAME/pages.txt, and a copy and
# their pictures in ARTIFACTS: installer-NAME-pages.txt, installer-NAME-N.png (a message box's in
# installer-NAME-message-N.png).
through_pages() {
    local name=$1 out=$TMPDIR/$1 status=0
    shift
    mkdir -p "$out"
    bounded 300 "the installer's pages ($name)" wine "$reader" "$(windows_path "$installer")" "$(windows_path "$out")" \
        "$@" || status=$?
    for picture in "$out"/*.bmp; do
        convert "$picture" "$artifacts/installer-$name-$(basename "$picture" .bmp | sed 's/^page-//').png"
    done
    cp "$out/pages.txt" "$artifacts/installer-$name-pages.txt"
    sed -n '/^message/,/^$/p' "$out/pages.txt"
    [ "$status" -eq 0 ] || fail "the installer ended with $status; its pages: $(cat "$out/pages.txt")"
    # No page has a text that its control cuts off.
    awk '/^page /{page=$2} match($0, / lines [0-9]+ of [0-9]+,/) {
            split(substr($0, RSTART, RLENGTH - 1), n, " "); if (n[2] + 0 > n[4] + 0) { print "page " page ": " $0; bad=1 } }
         END { exit bad }' "$out/pages.txt" >&2 || fail "texts without room for their lines ($name)"
    grep -q -i -E 'licen[cs]e|Лицензионн|принима|CPack|Nullsoft' <(grep -v 'Показать лицензии' "$out/pages.txt") &&
        fail "a licence page or the installer system's own texts ($name): $(cat "$out/pages.txt")"
    grep -q "^control 1028 Static.*: $product\$" "$out/pages.txt" || fail "the footer does not name the program ($name)"
}
# What page N of a run showed; the last page for N = last.
page() {
    local pages=$TMPDIR/$1/pages.txt number=$2
    [ "$number" != last ] || number=$(grep -c '^page ' "$pages")
    awk -v page="page $number" '$0 == page {on=1; next} /^page /{on=0} on' "$pages"
}
has() { grep -q -F -- "$2" <<<"$1" || fail "expected \"$2\" in: $1"; }
# A title of the first or the last page: in the lines it is written in, and no more than the two
# that the page has room for on Windows (Wine's larger dialog font gives it room for three, so
# room alone would not show a title that wraps to a third line on Windows).
title() {
    grep -F -- ": $2" <<<"$1" | grep -q -E ' lines ([12]) of [0-9]+, written \1:' ||
        fail "the title \"$2\" wraps or has more than two lines: $1"
}

# The user's own folder for programs, in which the chosen one is made.
mkdir -p "$drive_c/Программы"
settle
snapshot >"$TMPDIR/before"

# The first installation, into a folder of the user's choice.
through_pages install --folder "$chosen"
title "$(page install 1)" 'Установка программы\n«Трубный калькулятор»'
has "$(page install 2)" 'C:\Program Files\Pipe Calculator'
# The page of the installation's progress may be over before it is seen.
pages=$(grep -c '^page ' "$TMPDIR/install/pages.txt")
[ "$pages" -ge 4 ] || fail "expected the pages welcome, folder, Start menu, progress and finish: $(cat "$TMPDIR/install/pages.txt")"
has "$(page install 3)" 'Папка в меню'
finish=$(page install last)
title "$finish" 'Установка завершена'
has "$finish" 'Button checked: &Запустить программу'
has "$finish" 'Button unchecked: &Показать лицензии сторонних компонентов'
# The box left checked, the program starts once the wizard is closed. Its caption begins with its
# name; the wizard's, which may still be on the screen a moment, has the name inside.
window=$(wait_for_window --name '^Трубный калькулятор')
wait_for_frame "$window"
close_and_wait_until_gone "$window"
settle

for file in pipecalc.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll \
    libwinpthread-1.dll platforms/qwindows.dll styles/qmodernwindowsstyle.dll translations/qtbase_ru.qm \
    THIRD-PARTY-NOTICES.txt Uninstall.exe; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ ! -e "$drive_c/Program Files/Pipe Calculator" ] || fail "something was installed in the default folder too"
[ -f "$menu/Трубный калькулятор.lnk" ] || fail "no Start-menu entry in: $(ls "$menu")"
[ -f "$menu/Удалить Трубный калькулятор.lnk" ] || fail "no uninstaller in the Start menu: $(ls "$menu")"

# The notices name the licences and where the source of the shipped Qt and libjpeg-turbo is; the
# zip has the same file.
notices=$folder/THIRD-PARTY-NOTICES.txt
[ "$(head -c 3 "$notices" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the notices are not marked as UTF-8"
for text in 'GNU Lesser General Public License' 'GNU GENERAL PUBLIC LICENSE' 'snapshot.debian.org/package/qt6-base/' \
    'apt-get source qt6-base=' 'based in part on the work of the Independent JPEG Group' \
    'snapshot.debian.org/package/libjpeg-turbo/' 'GCC RUNTIME LIBRARY EXCEPTION' 'mingw-w64' \
    'snapshot.debian.org/package/qt6-translations/' 'The Qt Company GPL Exception 1.0'; do
    grep -q -F "$text" "$notices" || fail "the notices lack \"$text\""
done
python3 - "${installer%.exe}.zip" "$notices" <<'EOF' || fail "the zip lacks the installed notices"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z, open(sys.argv[2], "rb") as f:
    sys.exit(0 if any(n.endswith("/THIRD-PARTY-NOTICES.txt") and z.read(n) == f.read() for n in z.namelist()) else 1)
EOF

# The entry in the list of programs, as Windows' "Apps" and "Programs and Features" read it.
bounded 60 "reading the uninstall entry" wine reg export "$uninstall_key" 'C:\entry.reg' /y >/dev/null
entry=$(iconv -f UTF-16LE -t UTF-8 "$drive_c/entry.reg" | tr -d '\r' | grep '^"')
rm -f "$drive_c/entry.reg"
echo "the uninstall entry as read back:"
echo "$entry"
value() { sed -n "s/^\"$1\"=//p" <<<"$entry"; }
expect() { [ "$(value "$1")" = "$2" ] || fail "$1 is $(value "$1"), expected $2"; }
escaped() { local text=${1//\\/\\\\}; printf '"%s"' "${text//\"/\\\"}"; }
expect DisplayName "$(escaped "$product")"
expect DisplayVersion "\"$PROGRAM_VERSION\""
expect Publisher '"ООО ПКФ «Омрелит»"'
expect InstallLocation "$(escaped "$chosen")"
expect DisplayIcon "$(escaped "$chosen\\pipecalc.exe")"
expect UninstallString "$(escaped "\"$chosen\\Uninstall.exe\"")"
expect QuietUninstallString "$(escaped "\"$chosen\\Uninstall.exe\" /S")"
expect URLInfoAbout "\"$SUPPLIER_SITE\""
expect HelpLink "\"mailto:$SUPPLIER_MAIL\""
expect Contact "\"$SUPPLIER_MAIL\""
expect NoModify dword:00000001
expect NoRepair dword:00000001
# The size that the files add up to, in kilobytes.
size=$((16#$(value EstimatedSize | sed 's/^dword://')))
files=$(find "$folder" -type f ! -name Uninstall.exe -printf '%s\n' | awk '{ kb += ($1 + 1023) / 1024 } END { printf "%d", kb }')
[ "$size" -ge $((files * 98 / 100)) ] && [ "$size" -le $((files * 102 / 100 + 8)) ] ||
    fail "EstimatedSize $size kB, the files $files kB"

# The installed program, used as a user does; the boxes' texts are read through the clipboard. Wine
# lists the files that it opens, among which Qt's Russian texts must be the ones in its folder.
WINEDEBUG=trace+file wine "$folder/pipecalc.exe" 2>"$TMPDIR/program-files.log" &
program=$!
window=$(wait_for_window --name '^Трубный калькулятор')
wait_for_frame "$window"
type_length "$window" 12,5
clipboard_text() { timeout 10 xclip -selection clipboard -o 2>/dev/null || true; }
# The text of the box at the place given, once the clipboard holds another than before its copy.
box_text() {
    local before text=
    before=$(clipboard_text)
    click_at "$window" "$@"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    for _ in $(seq 100); do
        text=$(clipboard_text)
        [ -n "$text" ] && [ "$text" != "$before" ] && { echo "$text"; return; }
        sleep 0.1
    done
    fail "the box at $* was not copied within 10 s: the clipboard holds \"$text\", as before the copy"
}
length=$(box_text "${length_spot[@]}")
mass=$(box_text "${mass_spot[@]}")
[ "$length" = "12,50" ] && [ "$mass" = "19,75" ] ||
    fail "12,5 m of 20 × 4 gave \"$length\" and \"$mass\", expected 12,50 and 19,75"
status=0
close_and_wait_for_end "$window" "$program" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with $status"
# Qt looks for the file before it opens it: an open from the C: drive, where the program is.
grep -a -q -E 'CreateFileW L"[^"]*C:[^"]*translations\\\\qtbase_ru\.qm"' "$TMPDIR/program-files.log" ||
    fail "the installed program did not open its translations\qtbase_ru.qm: $(grep -a -F qtbase_ru "$TMPDIR/program-files.log" | head -5)"
settle
snapshot >"$TMPDIR/installed"

# Again over the installed version: the question in Russian, "Да", the old folder offered.
through_pages upgrade --uncheck 'Запустить'
question=$(sed -n 's/^text: //p' "$TMPDIR/upgrade/pages.txt")
has "$question" "Программа $product уже установлена в папку $chosen."
has "$question" 'Удалить установленную версию и установить эту?'
has "$(page upgrade 2)" "Edit: $chosen"
settle
same_as installed "installed again over the installed version, the files and registry differ"
bounded 120 "the silent installation" wine "$installer" /S
settle
same_as installed "installed again silently, the files and registry differ"
echo "installed into the chosen folder and again over itself twice"

bounded 60 "the uninstaller" wine "$folder/Uninstall.exe" /S
# The uninstaller's copy of itself in the Temp folder goes on removing the program.
settle
# The uninstaller's copy of itself in the Temp folder goes when Windows restarts. Wine's restart
# leaves the empty folder that held it, which is not the program's.
bounded 120 "Wine's restart" wineboot -r
settle
find "$drive_c/users" -path '*/Temp/~nsu*.tmp' -type d -empty -delete
same_as before "the uninstaller left behind"
echo "installed, 12,5 m of 20 × 4 weigh 19,75 kg, uninstalled without a trace"
