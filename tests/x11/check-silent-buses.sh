#!/usr/bin/env bash
# The program where a message bus takes connections and never answers, as one whose daemon is
# stopped. Given at start as the accessibility bus (in the environment or on the screen), as the
# session bus or as the session bus's default socket, it opens its window, which answers; a session
# bus that stops answering once the window is shown changes nothing; an accessibility bus announced
# once the window is shown that stays silent may hold Qt's bridge, and a request to end (SIGTERM)
# still ends the program. Each time the program ends with exit code 0. Runs inside
# tests/support/run-under-x.sh; PIPECALC names the program.
set -euo pipefail
: "${PIPECALC:?}"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/x11-driving.sh
source "$here/../support/x11-driving.sh"

# The sockets' paths may not pass 107 bytes, which a world deep in a build folder does: the short
# runtime folder holds them.
work=$(mktemp -d "${XDG_RUNTIME_DIR:?}/buses.XXXXXX")
servers=()
cleanup() {
    kill -KILL "${pid:-}" 2>/dev/null || true
    # A stopped daemon takes its SIGTERM once it runs again.
    kill -CONT "${servers[@]}" 2>/dev/null || true
    kill "${servers[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A socket at the path that takes connections into its queue and never answers.
silent_socket() {
    python3 -c 'import signal, socket, sys
listener = socket.socket(socket.AF_UNIX)
listener.bind(sys.argv[1])
listener.listen(64)
signal.pause()' "$1" &
    servers+=($!)
    keep_trying test -S "$1" || { echo "no socket at $1" >&2; return 1; }
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts the program with the environment given (env's arguments) and waits for its window.
start() {
    local started
    started=$(now_ms)
    env "$@" "$PIPECALC" &
    pid=$!
    window=$(wait_for_window --pid "$pid") || { echo "no window"; return 1; }
    echo "the window shown after $(($(now_ms) - started)) ms"
    wait_for_frame "$window"
}

# The window answers a click on the toggle.
use() {
    click_at "$window" "${toggle_spot[@]}"
    wait_for_outer_height "$window" 305 || { echo "the window does not answer"; return 1; }
}

# Asks the program to end, as a desktop session does at log-out, and waits for it.
end_by_request() {
    local status=0
    kill -TERM "$pid"
    wait_for_end "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || { echo "exit code $status after SIGTERM"; return 1; }
}

accessibility_bus_at_start() {
    start AT_SPI_BUS_ADDRESS="unix:path=$work/silent" && use && end_by_request
}

# Qt 6.8 and 6.10 keep the objects that their desktop services (QGenericUnixServices) made for a
# session bus that refuses to the end of the process, where the sanitizer build reports them: Qt's,
# not the program's, and outside what this test is about.
qt_services_leak=()
[ -z "${ASAN_OPTIONS:-}" ] || qt_services_leak=("ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0")

session_bus_at_start() {
    start "${qt_services_leak[@]}" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/silent" && use && end_by_request
}

# As the desktop's bus launcher names the accessibility bus on an X11 screen.
accessibility_bus_on_screen_at_start() {
    xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "unix:path=$work/silent"
    local status=0
    { start && use && end_by_request; } || status=$?
    xprop -root -remove AT_SPI_BUS
    return "$status"
}

# libdbus's own choice where the variable is unset: "bus" in the runtime folder.
default_session_bus_at_start() {
    mkdir -m 700 "$work/runtime"
    silent_socket "$work/runtime/bus"
    start -u DBUS_SESSION_BUS_ADDRESS "${qt_services_leak[@]}" XDG_RUNTIME_DIR="$work/runtime" && use &&
        end_by_request
}

session_bus_stops_answering() {
    dbus-daemon --session --nofork --address="unix:path=$work/session-bus" 2>"$work/session-bus.log" &
    local daemon=$!
    servers+=("$daemon")
    local waited
    for waited in $(seq 600); do
        [ ! -S "$work/session-bus" ] || break
        kill -0 "$daemon" 2>/dev/null || { echo "the session bus ended: $(xargs <"$work/session-bus.log")"; return 1; }
        [ "$waited" -lt 600 ] || { echo "the session bus made no socket in 60 s"; return 1; }
        sleep 0.1
    done
    start DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session-bus" || return 1
    kill -STOP "$daemon"
    use && end_by_request
}

# On the test's own session bus, a service that says that a screen reader is on and gives the silent
# socket as the accessibility bus.
accessibility_bus_appears_silent() {
    start && use || return 1
    # Debian's own Python: GLib's bindings are its packages.
    GSETTINGS_BACKEND=memory /usr/bin/python3 "$here/silent-accessibility-bus.py" "unix:path=$work/silent" \
        >"$work/service.log" &
    servers+=($!)
    keep_trying grep -q asked "$work/service.log" ||
        { echo "the program never asked for the accessibility bus: $(xargs <"$work/service.log")"; return 1; }
    end_by_request
}

silent_socket "$work/silent"
failed=0
for case in accessibility_bus_at_start accessibility_bus_on_screen_at_start session_bus_at_start \
    default_session_bus_at_start session_bus_stops_answering accessibility_bus_appears_silent; do
    status=0
    "$case" >"$work/case.log" 2>&1 || status=$?
    sed "s/^/${case//_/ }: /" "$work/case.log"
    if [ "$status" -eq 0 ]; then
        echo "${case//_/ }: passed"
    else
        failed=1
    fi
    # What did not end as it should is ended here, so that the next case starts alone.
    if [ -n "${pid:-}" ]; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        pid=
    fi
done
exit $failed
