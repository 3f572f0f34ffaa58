# shellcheck shell=bash
# What the test runner (run-isolated) and the run's first and last steps (test-worlds) share.

# Ends every process that still carries the mark of the world in $1 (PIPECALC_TEST_WORLD): those of
# a runner that was killed, and daemons that left the runner's process group.
end_world_processes() {
    local environ pid
    for environ in $(grep -lzxF "PIPECALC_TEST_WORLD=$1" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${environ#/proc/}
        kill -KILL "${pid%/environ}" 2>/dev/null || true
    done
}
