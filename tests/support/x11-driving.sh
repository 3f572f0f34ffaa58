# shellcheck shell=bash
# Driving the calculator's window from outside, as a user does, with xdotool; sourced by the
# scripts that run under tests/support/run-under-x.sh.

# Client-area places of the controls, from the window's stored layout.
toggle_spot=(392 248)
length_spot=(236 178)

# Runs the command again and again, a tenth of a second apart, until it succeeds or ten seconds
# have passed.
keep_trying() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

visible_windows() { xdotool search --onlyvisible "$@" 2>/dev/null || true; }
one_visible_window() { [ "$(visible_windows "$@" | grep -c .)" -eq 1 ]; }

# Waits for the one visible window that matches the xdotool search and prints its id.
wait_for_window() {
    if ! keep_trying one_visible_window "$@"; then
        echo "no single window for: $* (found: $(visible_windows "$@" | xargs))" >&2
        return 1
    fi
    visible_windows "$@"
}

window_count() { visible_windows --pid "$1" | grep -c . || true; }
window_count_is() { [ "$(window_count "$1")" -eq "$2" ]; }

# Waits until the process shows that many windows (its main window and any report).
wait_for_window_count() {
    keep_trying window_count_is "$1" "$2" && return 0
    echo "process $1 shows $(window_count "$1") windows, expected $2" >&2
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
outer_height_is() { [ "$(outer_height "$1")" -eq "$2" ]; }

# Waits until the window's outer height is the given one; fails with what it is.
wait_for_outer_height() {
    keep_trying outer_height_is "$1" "$2" && return 0
    echo "window $1: outer height $(outer_height "$1"), expected $2" >&2
    return 1
}

framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

# Waits until the window manager has framed the window.
wait_for_frame() {
    keep_trying framed "$1" && return 0
    echo "window $1 has no frame" >&2
    return 1
}

# Makes the window the active one. windowactivate --sync waits for ever when the activation never
# comes; this fails after ten seconds and says so.
activate() {
    timeout 10 xdotool windowactivate --sync "$1" && return 0
    echo "window $1 was not made active" >&2
    return 1
}

# No --sync on the move: it waits for the pointer to move, forever when it is there already; the
# server takes the move and the click in order anyway.
click_at() {
    activate "$1" && xdotool mousemove --window "$1" "$2" "$3" click 1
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
    activate "$1" && xdotool key alt+F4
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Closes the window by the window manager and waits until it is no longer shown, for a window of a
# process that is not the script's child. As for close_and_wait_for_end, the key is given again when
# the window manager took it before the window had its focus.
close_and_wait_until_gone() {
    for _ in 1 2 3; do
        close_by_window_manager "$1" || true
        for _ in $(seq 50); do
            viewable "$1" || return 0
            sleep 0.1
        done
    done
    echo "window $1 was still shown after it was closed three times" >&2
    return 1
}

# Waits up to twenty seconds (or the tenths of a second given) for a child process of the script
# to end; returns its exit code.
wait_for_end() {
    for _ in $(seq "${2:-200}"); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$1" 2>/dev/null; then
        echo "process $1 did not end" >&2
        return 124
    fi
    wait "$1"
}

# Closes the window by the window manager and waits for its process to end; returns its exit code.
# On a busy machine the window manager may take the key before the window has its focus, and close
# nothing: the key is given again.
close_and_wait_for_end() {
    local window=$1 pid=$2 status
    for _ in 1 2 3; do
        close_by_window_manager "$window" || true
        status=0
        wait_for_end "$pid" 50 2>/dev/null || status=$?
        [ "$status" -ne 124 ] && return "$status"
    done
    echo "process $pid did not end when its window was closed" >&2
    return 124
}
