# shellcheck shell=bash
# Waits for what Wine does, each bounded by far more than a healthy machine takes and failing with
# what did not come: a Wine command's end, and the end of every process of the prefix with its
# server. Sourced by the scripts that run Windows programs under Wine; WINEPREFIX names the prefix.

# The prefix's processes that still run, one a line: the process id and the command line, in which
# Wine gives a Windows program's Windows path (its server is there too).
prefix_processes() {
    local environ pid exe
    # The paths of /proc hold no blanks.
    # shellcheck disable=SC2013
    for environ in $(grep -lzxF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
        [[ ${exe##*/} == wine* ]] || continue
        printf '  %s %s\n' "$pid" "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | sed 's/ *$//')"
    done
}

# Runs a Wine command for at most SECONDS; fails, saying WHAT did not end and what still ran in the
# prefix, when it takes longer.
# Usage: bounded SECONDS WHAT COMMAND [ARGUMENT...]
bounded() {
    local seconds=$1 what=$2 status=0
    shift 2
    timeout -k 10 "$seconds" "$@" || status=$?
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "$what did not end within $seconds s; the prefix's processes then:" >&2
        prefix_processes >&2
    fi
    return "$status"
}

# Waits until every process of the prefix has ended and its server with them, for at most SECONDS
# (60 unless told); fails naming the processes that still run.
settle() {
    local seconds=${1:-60}
    timeout "$seconds" wineserver -w && return 0
    echo "the prefix's processes did not end within $seconds s:" >&2
    prefix_processes >&2
    return 1
}
