# shellcheck shell=bash
# Driving the calculator's window from outside, as a user does, with xdotool; sourced by the
# scripts that run under run-under-x.sh.

# Client-area places of the controls, from the window's stored layout.
toggle_spot=(392 248)
length_spot=(236 178)

# Waits for the one visible window that matches the xdotool search and prints its id.
wait_for_window() {
    local ids
    for _ in $(seq 100); do
        ids=$(xdotool search --onlyvisible "$@" 2>/dev/null || true)
        if [ "$(grep -c . <<<"$ids")" -eq 1 ]; then
            echo "$ids"
            return 0
        fi
        sleep 0.1
    done
    echo "no single window for: $* (found: ${ids:-none})" >&2
    return 1
}

# Waits until the process shows that many windows (its main window and any report).
wait_for_window_count() {
    local count
    for _ in $(seq 50); do
        count=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | grep -c . || true)
        [ "$count" -eq "$2" ] && return 0
        sleep 0.1
    done
    echo "process $1 shows $count windows, expected $2" >&2
    return 1
}

# The height of the window with the window manager's frame.
outer_height() {
    local client extents
    client=$(xwininfo -id "$1" | awk '/^  Height:/ { print $2 }')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')
    IFS=', ' read -r _ _ top bottom <<<"$extents"
    echo $((client + ${top:-0} + ${bottom:-0}))
}

# Waits until the window's outer height is the given one; fails with what it is.
wait_for_outer_height() {
    local height
    for _ in $(seq 50); do
        height=$(outer_height "$1")
        [ "$height" -eq "$2" ] && return 0
        sleep 0.1
    done
    echo "window $1: outer height $height, expected $2" >&2
    return 1
}

# Waits until the window manager has framed the window.
wait_for_frame() {
    for _ in $(seq 50); do
        xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && return 0
        sleep 0.1
    done
    echo "window $1 has no frame" >&2
    return 1
}

# No --sync on the move: it waits for the pointer to move, forever when it is there already; the
# server takes the move and the click in order anyway.
click_at() {
    xdotool windowactivate --sync "$1" mousemove --window "$1" "$2" "$3" click 1
}

# A length typed over the box's text and Enter.
type_length() {
    click_at "$1" "${length_spot[@]}"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
}

use_a_little() {
    wait_for_frame "$1"
    click_at "$1" "${toggle_spot[@]}"
    wait_for_outer_height "$1" 305
    type_length "$1" "12.5"
}

# Alt+F4 goes to the window manager, which asks the window to close.
close_by_window_manager() {
    xdotool windowactivate --sync "$1" key alt+F4
}
