# shellcheck shell=bash
# An X server and a window manager of the sourcing script's own, both ended, and the folder in
# `work` that holds their logs removed, when the script exits.
work=$(mktemp -d)
cleanup() {
    kill "${wm_pid:-}" "${x_pid:-}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb with a screen of the given size (WIDTHxHEIGHT) and exports its DISPLAY.
# -noreset: by default the server resets when its last client leaves, and drops a client that is
# connecting meanwhile; the probes that follow come and go while the window manager connects.
start_x_server() {
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 "${1}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    x_pid=$!
    read -r -t 20 -u "$display_fd" display_number ||
        { echo "the X server gave no display within 20 s:" >&2; cat "$work/xvfb.log" >&2; return 1; }
    export DISPLAY=":$display_number"
}

# Starts openbox and waits until it is up: once it owns its selection on the screen. On a busy
# machine that can take a while, and without it no window is framed or made active.
start_window_manager() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "the window manager did not start:" >&2
    cat "$work/openbox.log" >&2
    return 1
}
