# shellcheck shell=bash
# What the test runner (run-isolated) and the run's first and last steps (test-worlds) share.

# Ends every process that still carries the mark of the world in $1 (PIPECALC_TEST_WORLD): those of
# a runner that was killed, and daemons that left the runner's process group.
end_world_processes() {
    local environ pid
    while IFS= read -r environ; do
        pid=${environ#/proc/}
        kill -KILL "${pid%/environ}" 2>/dev/null || true
    done < <(grep -lzxF "PIPECALC_TEST_WORLD=$1" /proc/[0-9]*/environ 2>/dev/null)
}

# Whether each test can have namespaces of its own here (enter-world): as root, or as a user whom
# the system allows user namespaces that can mount (Ubuntu's AppArmor may not), and unless
# PIPECALC_TEST_NAMESPACES is "off". Tried in the folder $1, made and removed here; says why not on
# the standard error.
world_namespaces_allowed() {
    local probe=$1 status=0
    if [ "${PIPECALC_TEST_NAMESPACES:-}" = off ]; then
        echo "PIPECALC_TEST_NAMESPACES is off" >&2
        return 1
    fi
    mkdir -p "$probe"/{tmp,var-tmp,shm,home}
    "$(dirname "${BASH_SOURCE[0]}")/enter-world" "$probe" "$HOME" "" true || status=$?
    rm -rf "$probe"
    return "$status"
}
