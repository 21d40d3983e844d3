#!/usr/bin/env bash
# Fuzzes one target: builds it with clang in its own build folder (libFuzzer, address and
# undefined sanitizers) and runs it from the committed corpus and dictionary.
#   fuzz/run.sh <target> [seconds]      e.g. fuzz/run.sh off 600
# New inputs go to the build folder's corpus-<target>/, crashes to artifacts-<target>/:
# minimise a crash (-minimize_crash=1) and commit it under fuzz/regressions/<target>/ with its fix.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:?usage: fuzz/run.sh <target> [seconds]}"
seconds="${2:-600}"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTALVEX_FUZZ=ON -DTALVEX_BUILD_TESTS=OFF -DTALVEX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "fuzz_$target"
mkdir -p "$build/corpus-$target" "$build/artifacts-$target"
dict=()
[ -f "$root/fuzz/dict/$target.dict" ] && dict=("-dict=$root/fuzz/dict/$target.dict")
# A smaller quarantine keeps long runs under the RSS limit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=16}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/support/lsan.supp:print_suppressions=0}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$build/fuzz/fuzz_$target" -max_len=65536 -timeout=5 -rss_limit_mb=1024 -malloc_limit_mb=64 \
    -print_final_stats=1 -max_total_time="$seconds" -artifact_prefix="$build/artifacts-$target/" \
    "${dict[@]}" "$build/corpus-$target" "$root/fuzz/corpus/$target" "$root/fuzz/regressions/$target"
