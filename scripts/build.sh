#!/usr/bin/env bash
# Configures and builds Talvex. BUILD_DIR (default build) and extra CMake arguments
# in CMAKE_ARGS select the build; TALVEX_SANITIZE=ON gives the sanitizer build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
sanitize="${TALVEX_SANITIZE:-OFF}"
cmake -S "$root" -B "$build_dir" -G Ninja -DTALVEX_SANITIZE="$sanitize" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
