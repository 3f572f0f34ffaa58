#!/usr/bin/env bash
# Runs one test program as a client of a headless Wayland compositor (weston) started here in the
# test's own runtime folder, with a stub desktop opener on PATH that records what it is handed.
# Meant to run under tests/support/run-isolated, which ends the compositor with the test.
set -euo pipefail
test_program=$1
artifacts=$2
mkdir -p "$artifacts"
work=$(mktemp -d)
cleanup() {
    [ -n "${weston_pid:-}" ] && kill "$weston_pid" 2>/dev/null
    wait "${weston_pid:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The pixman renderer draws the desktop, so that a screenshot shows what a user would see; the
# debug protocol lets the test take that screenshot.
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --socket=wayland-test \
    --idle-time=0 --no-config --debug --log="$work/weston.log" &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/wayland-test" ] || { echo "weston did not start" >&2; cat "$work/weston.log" >&2; exit 1; }
export WAYLAND_DISPLAY=wayland-test

opener=$(cd "$(dirname "$0")/../support/opener" && pwd)
export PATH="$opener:$PATH" OPENER_LOG="$work/opener.log"
unset BROWSER DEFAULT_BROWSER
export QT_QPA_PLATFORM=wayland LANG=C.UTF-8 LC_ALL=C.UTF-8 ARTIFACT_DIR="$artifacts"
# Under the sanitizers: libwayland-client and Qt's Wayland plugins, unloaded at exit, keep blocks
# to the end that LeakSanitizer cannot name; the program's own code is checked for leaks by every
# other test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$test_program"
