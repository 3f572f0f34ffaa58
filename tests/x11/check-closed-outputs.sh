#!/usr/bin/env bash
# The program started with its standard streams closed, or with standard error a pipe that nobody
# reads: Qt's warnings (no runtime folder at start-up, no opener for the mail link) must neither end
# it nor reach its X connection, and still reach a standard error that is read. In each case the
# window comes up, answers, and ends with exit code 0 when closed. Runs inside
# tests/support/run-under-x.sh; PIPECALC names the program.
set -euo pipefail
: "${PIPECALC:?}"
# shellcheck source=../support/x11-driving.sh
source "$(dirname "$0")/../support/x11-driving.sh"
mail_spot=(60 599)

work=$(mktemp -d)
cleanup() {
    kill "${pid:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A pipe whose only reader has gone: a write to it raises SIGPIPE.
mkfifo "$work/pipe"
# shellcheck disable=SC2094 # both ends of the one pipe, on purpose
exec {reader}<>"$work/pipe" {unread}>"$work/pipe"
exec {reader}<&-

# Without a runtime folder Qt warns as it starts; without an opener on PATH, at the mail link.
start() {
    case $1 in
    read-error) env -u XDG_RUNTIME_DIR PATH="$work/none" "$PIPECALC" 2>"$work/errors" & ;;
    unread-error) env -u XDG_RUNTIME_DIR PATH="$work/none" "$PIPECALC" 2>&"$unread" & ;;
    closed-error) env -u XDG_RUNTIME_DIR PATH="$work/none" "$PIPECALC" 2>&- & ;;
    all-closed) env -u XDG_RUNTIME_DIR PATH="$work/none" "$PIPECALC" <&- >&- 2>&- & ;;
    esac
    pid=$!
}

run_case() {
    local window status=0
    start "$1"
    window=$(wait_for_window --pid "$pid") || { echo "$1: no window"; return 1; }
    wait_for_frame "$window"
    click_at "$window" "${mail_spot[@]}"
    click_at "$window" "${toggle_spot[@]}"
    wait_for_outer_height "$window" 305 || { echo "$1: the window does not answer"; return 1; }
    close_and_wait_for_end "$window" "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || { echo "$1: exit code $status"; return 1; }
    echo "$1: the window answered and the program ended with exit code 0"
}

failed=0
for case in read-error unread-error closed-error all-closed; do
    run_case "$case" || failed=1
    # What did not end as it should is ended here, so that the next case starts alone.
    if [ -n "${pid:-}" ]; then
        kill -KILL "$pid" 2>/dev/null || true
        pid=
    fi
done
# Whoever reads standard error still gets Qt's warnings.
if ! grep -q "mailto:" "$work/errors"; then
    echo "read-error: no warning about the mail link on standard error:" >&2
    cat "$work/errors" >&2
    failed=1
fi
exit $failed
