#!/usr/bin/env bash
# Checks the Debian package: lintian finds no error, the desktop file and metainfo it installs are
# valid, and in a fresh root of the release it was built on `apt-get install ./PACKAGE.deb` installs
# it with its dependencies, Qt's Russian texts among them, and the installed program starts and
# ends cleanly when asked to.
#   check-package.sh PACKAGE.deb ARTIFACT_DIR CACHE_DIR SCREENSHOT
# The minimal root that mmdebstrap makes, and the packages downloaded into it, are kept in
# CACHE_DIR; the root is unpacked afresh for each run.
set -euo pipefail
source "$(dirname "$0")/../../tools/release-roots.sh"
deb=$(realpath "$1")
artifacts=$2
cache=$3
screenshot=$4
app_id=example.omrelit.pipecalc
mkdir -p "$artifacts" "$cache"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
lintian --fail-on error --display-info "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$artifacts/lintian.txt"
# lintian reports a binary built without Debian's hardening flags only as information.
if grep -q 'hardening-' "$artifacts/lintian.txt"; then
    echo "the program lacks some of Debian's hardening" >&2
    exit 1
fi

dpkg-deb -x "$deb" "$work/files"
for file in usr/bin/pipecalc usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/doc/pipecalc/copyright; do
    [ -f "$work/files/$file" ] || { echo "not in the package: $file" >&2; exit 1; }
done
for size in 16 24 32 48 64 128 256; do
    [ -f "$work/files/usr/share/icons/hicolor/${size}x${size}/apps/pipecalc.png" ] ||
        { echo "not in the package: the ${size}-pixel icon" >&2; exit 1; }
done
{
    echo "desktop-file-validate:"
    desktop-file-validate "$work/files/usr/share/applications/$app_id.desktop"
    echo "appstreamcli validate --no-net --pedantic:"
    appstreamcli validate --no-net --pedantic "$work/files/usr/share/metainfo/$app_id.metainfo.xml"
} 2>&1 | tee "$artifacts/validators.txt"
# The metainfo points at the window test's screenshot, to be published beside the package.
grep -q '<image type="source">.*/screenshot.png</image>' "$work/files/usr/share/metainfo/$app_id.metainfo.xml"
cp "$screenshot" "$(dirname "$deb")/screenshot.png"

release=$(host_release)
if ! release_facts "$release" 2>/dev/null; then
    echo "built on $release, not a release with a root to install into: the install is left out"
    exit 77
fi
release_roots_usable || { echo "the install in a fresh root is left out"; exit 77; }
echo "installed into a fresh root of $release_title"
root=$work/root
trap '[ ! -d "$root" ] || remove_release_root "$root"; rm -rf "$work"' EXIT
unpack_release_root "$(release_root_archive "$cache" "$release")" "$root"
cp "$deb" "$root/tmp/"
# The installed program runs on the offscreen platform; it ends its message loop when asked to
# (SIGTERM), once it takes that request, that is once it is in the loop.
run_in_release_root "$root" "$cache/$release-archives" env LANG=C.UTF-8 TZ=UTC HOME=/tmp/home \
    XDG_RUNTIME_DIR=/tmp/runtime DEBIAN_FRONTEND=noninteractive bash -c '
    apt-get update -qq && apt-get install -y -qq "./tmp/$1" >/tmp/apt.log 2>&1 || { tail -30 /tmp/apt.log >&2; exit 1; }
    grep -E "^(Setting up|Unpacking) pipecalc" /tmp/apt.log
    # Qt'"'"'s own texts in Russian come with the package, where Debian'"'"'s Qt looks for its translations.
    [ -f /usr/share/qt6/translations/qtbase_ru.qm ] ||
        { echo "installed without Qt'"'"'s Russian texts (Depends: $(dpkg-query -W -f='"'"'${Depends}'"'"' pipecalc))" >&2; exit 1; }
    mkdir -p /tmp/home && mkdir -m 700 /tmp/runtime
    QT_QPA_PLATFORM=offscreen /usr/bin/pipecalc >/tmp/program.log 2>&1 &
    program=$!
    for _ in $(seq 300); do
        caught=$(sed -n "s/^SigCgt:\s*//p" "/proc/$program/status" 2>/dev/null || true)
        [ -n "$caught" ] && (( (16#$caught >> 14) & 1 )) && break
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    kill -TERM "$program"
    status=0
    wait "$program" || status=$?
    cat /tmp/program.log
    echo "the installed program ended with exit code $status"
    [ "$status" -eq 0 ]
' check-package "$(basename "$deb")"
