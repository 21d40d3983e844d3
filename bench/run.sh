#!/usr/bin/env bash
# Builds Talvex for speed and prints the open-road table (our read against the floor and
# the peers, peak memory, prepare time, and the 2N/N scaling), then the kernel benchmarks.
#   bench/run.sh [triangles]     (default 1000000; the scaling run reads twice as many)
# The Tecplot table follows: ordered 100^3 zones and about 1M tetrahedra, and their doubles.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build-bench}"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target talvex_bench_open talvex_bench
"$build/bench/talvex_bench_open" --triangles "${1:-1000000}" --scaling
"$build/bench/talvex_bench_open" --tecplot --scaling
"$build/bench/talvex_bench" --benchmark_filter='BM_(LineReader|TokeniseAndReadReals|ToInt)'
