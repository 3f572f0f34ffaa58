#!/usr/bin/env bash
# Builds the number-text fuzzer (clang's libFuzzer with ASan and UBSan, the core's sources only, no
# Qt) into BUILD_DIR and runs it for SECONDS from a fresh copy of the seed corpus; a crash, a
# sanitizer report or a broken property fails the run, its input kept in BUILD_DIR/crashes/.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(mkdir -p "${1:?usage: run-fuzzer.sh BUILD_DIR [SECONDS]}" && cd "$1" && pwd)
seconds=${2:-60}

clang++-14 -std=c++20 -g -O1 -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
    -I"$source_dir/calculator" "$source_dir/calculator/NumberText.cpp" \
    "$source_dir/tests/fuzz/NumberTextFuzzer.cpp" -o "$build/number_text_fuzzer"

# The fuzzer adds what it finds to its corpus folder; the committed seeds stay as they are.
rm -rf "$build/corpus" "$build/crashes"
cp -r "$source_dir/tests/fuzz/corpus" "$build/corpus"
mkdir -p "$build/crashes"
cd "$build"
# Its progress lines go to a log; all of it is shown when the run fails, the final figures otherwise.
status=0
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ./number_text_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -use_value_profile=1 -print_final_stats=1 -artifact_prefix="$build/crashes/" corpus \
    >"$build/fuzz.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    cat "$build/fuzz.log"
    exit "$status"
fi
grep -E '^(Done|stat::)|DONE' "$build/fuzz.log"
