#!/usr/bin/env bash
# Builds the number-text fuzzer (libFuzzer with ASan and UBSan, the core alone, no Qt) into
# BUILD_DIR with the project's own flags and runs it for SECONDS from a fresh copy of the seed
# corpus; a crash, a sanitizer report or a broken property fails the run, its input kept in
# BUILD_DIR/crashes/. The preset `fuzz` has the release's default Clang build it.
# Usage: run-fuzzer.sh BUILD_DIR [SECONDS]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(mkdir -p "${1:?usage: run-fuzzer.sh BUILD_DIR [SECONDS]}" && cd "$1" && pwd)
seconds=${2:-60}

(cd "$source_dir" && cmake --preset fuzz -B "$build" >/dev/null)
cmake --build "$build" -j"$(nproc)" --target number_text_fuzzer >/dev/null

# The fuzzer adds what it finds to its corpus folder; the committed seeds stay as they are.
rm -rf "$build/corpus" "$build/crashes"
cp -r "$source_dir/tests/fuzz/corpus" "$build/corpus"
mkdir -p "$build/crashes"
cd "$build"
# Its progress lines go to a log; all of it is shown when the run fails, the final figures otherwise.
status=0
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    tests/fuzz/number_text_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -use_value_profile=1 -print_final_stats=1 -artifact_prefix="$build/crashes/" corpus \
    >"$build/fuzz.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    cat "$build/fuzz.log"
    exit "$status"
fi
grep -E '^(Done|stat::)|DONE' "$build/fuzz.log"
