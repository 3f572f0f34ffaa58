#!/usr/bin/env bash
# The program in use, from start to a close by the window manager, under strace: it must end with
# exit code 0 and create, change or remove no file. Runs inside tests/support/run-under-x.sh;
# PIPECALC names the program.
set -euo pipefail
: "${PIPECALC:?}" "${ARTIFACT_DIR:?}"
# shellcheck source=../support/x11-driving.sh
source "$(dirname "$0")/../support/x11-driving.sh"

work=$(mktemp -d)
cleanup() {
    [ -n "${strace_pid:-}" ] && kill "$strace_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# A home and XDG folders of their own, so that anything written would show in them and in the trace.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state" \
    XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

trace="$ARTIFACT_DIR/no-writes.strace"
# STRACE_EXTRA=-k adds the stack of each call, to tell who made it.
# A sanitized build cannot look for leaks under ptrace; the other tests look for them.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# shellcheck disable=SC2086 # options, split on purpose
strace ${STRACE_EXTRA:-} -f -y -qq -o "$trace" \
    -e trace=open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,truncate,ftruncate,link,linkat,symlink,symlinkat \
    "$PIPECALC" &
strace_pid=$!

window=$(wait_for_window --class pipecalc)
use_a_little "$window"
close_by_window_manager "$window"
status=0
wait_for_end "$strace_pid" || status=$?
strace_pid=
if [ "$status" -ne 0 ]; then
    echo "the program ended with exit code $status" >&2
    exit 1
fi

# Writing calls and opens for writing, except:
#  - /dev/null, which libdbus (under Qt's D-Bus connection) opens read-write for any of the
#    standard streams that is closed;
#  - Qt's start-up making sure the runtime folder exists, which fails as it is there: a desktop
#    session always has one, and the call creates nothing.
writes=$(grep -E '(^|[[:space:]])(creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|truncate|ftruncate|link|linkat|symlink|symlinkat)\(|O_WRONLY|O_RDWR|O_CREAT|O_TRUNC' "$trace" |
    grep -vF '"/dev/null", O_RDWR)' |
    grep -vF "mkdir(\"$XDG_RUNTIME_DIR\", 0700) = -1 EEXIST" || true)
if [ -n "$writes" ]; then
    echo "files written (full trace in $trace):" >&2
    echo "$writes" >&2
    exit 1
fi
leftovers=$(find "$HOME" "$XDG_RUNTIME_DIR" -mindepth 1 | head)
if [ -n "$leftovers" ]; then
    echo "left in the home or runtime folder: $leftovers" >&2
    exit 1
fi
echo "no file written; $(grep -c . "$trace") traced calls"
