#!/usr/bin/env bash
# Two copies of the program at once under one window manager: each window answers only to its
# own user actions, and both end with exit code 0 when closed. Runs inside tests/support/run-under-x.sh;
# PIPECALC names the program.
set -euo pipefail
: "${PIPECALC:?}"
# shellcheck source=../support/x11-driving.sh
source "$(dirname "$0")/../support/x11-driving.sh"

work=$(mktemp -d)
cleanup() {
    kill "${pid_a:-}" "${pid_b:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work" XDG_RUNTIME_DIR="$work"
chmod 700 "$work"

"$PIPECALC" &
pid_a=$!
"$PIPECALC" &
pid_b=$!
window_a=$(wait_for_window --pid "$pid_a")
window_b=$(wait_for_window --pid "$pid_b")
wait_for_frame "$window_a"
wait_for_frame "$window_b"
start_b=$(outer_height "$window_b")
if [ "$start_b" -le 600 ]; then
    echo "copy B starts collapsed: outer height $start_b" >&2
    exit 1
fi

click_at "$window_a" "${toggle_spot[@]}"
wait_for_outer_height "$window_a" 305
# Typing reaches the right copy: a length too large for the conversion opens copy B's report only.
type_length "$window_b" "1.5e308"
wait_for_window_count "$pid_b" 2
wait_for_window_count "$pid_a" 1
xdotool key Return
wait_for_window_count "$pid_b" 1
type_length "$window_b" "3"
type_length "$window_a" "7,5"
sleep 0.3
if [ "$(outer_height "$window_b")" -ne "$start_b" ]; then
    echo "copy B changed its height to $(outer_height "$window_b") with copy A" >&2
    exit 1
fi
click_at "$window_b" "${toggle_spot[@]}"
wait_for_outer_height "$window_b" 305
click_at "$window_a" "${toggle_spot[@]}"
wait_for_outer_height "$window_a" 660
wait_for_outer_height "$window_b" 305

# Nothing else was reported: each copy has just its main window.
wait_for_window_count "$pid_a" 1
wait_for_window_count "$pid_b" 1

close_by_window_manager "$window_b"
status_b=0
wait_for_end "$pid_b" || status_b=$?
pid_b=
if kill -0 "$pid_a" 2>/dev/null; then :; else
    echo "closing copy B ended copy A" >&2
    exit 1
fi
close_by_window_manager "$window_a"
status_a=0
wait_for_end "$pid_a" || status_a=$?
pid_a=
if [ "$status_a" -ne 0 ] || [ "$status_b" -ne 0 ]; then
    echo "exit codes: copy A $status_a, copy B $status_b" >&2
    exit 1
fi
echo "both copies ran side by side and ended with exit code 0"
