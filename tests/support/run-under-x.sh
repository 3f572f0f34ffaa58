#!/usr/bin/env bash
# Runs one test program in a real X server with a window manager, both started here and ended
# afterwards, with a stub desktop opener on PATH that records what it is handed. X_SCREEN_SIZE sets the
# screen's size (1280x1024 unless given); X_MONITORS splits it into RandR monitors, which Qt takes for
# screens, each with a scale factor of its own: "NAME:WIDTHxHEIGHT+X+Y:FACTOR ...", in the screen's
# pixels.
# Usage: run-under-x.sh PROGRAM ARTIFACT_DIR [ARGUMENT...]
set -euo pipefail
test_program=$1
artifacts=$2
shift 2
mkdir -p "$artifacts"
# shellcheck source=x-server.sh
source "$(dirname "$0")/x-server.sh"
start_x_server "${X_SCREEN_SIZE:-1280x1024}"
if [ -n "${X_MONITORS:-}" ]; then
    # The first monitor takes the server's one output, and with it the place of the monitor that the
    # server made of the whole screen; each is given a size in millimetres for 96 dots per inch.
    output=$(xrandr --query | awk '/ connected/ { print $1; exit }')
    factors=()
    for monitor in $X_MONITORS; do
        IFS=':' read -r name geometry factor <<<"$monitor"
        IFS='x+' read -r width height left top <<<"$geometry"
        xrandr --setmonitor "$name" "$width/$((width * 254 / 960))x$height/$((height * 254 / 960))+$left+$top" \
            "${output:-none}" >/dev/null
        output=none
        factors+=("$name=${factor:-1}")
    done
    QT_SCREEN_SCALE_FACTORS=$(IFS=';' && echo "${factors[*]}")
    export QT_SCREEN_SCALE_FACTORS
fi
start_window_manager

opener=$(cd "$(dirname "$0")/opener" && pwd)
export PATH="$opener:$PATH"
export OPENER_LOG="$work/opener.log"
unset BROWSER DEFAULT_BROWSER
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC ARTIFACT_DIR="$artifacts"
"$test_program" "$@"
