#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build_dir="${BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=xcb
export LC_ALL=C.UTF-8
# ctest through the wrapper that reruns only tests whose leak checker crashed.
run=("$root/scripts/ctest_lsan_retry.sh" "$build_dir" -j "${CTEST_JOBS:-$(nproc)}" ${CTEST_ARGS:-})
if [ -z "${DISPLAY:-}" ]; then
  # A random first display number keeps parallel runs on one machine from racing for :99;
  # -noreset keeps the server from resetting (and refusing clients) whenever the last test
  # process disconnects.
  xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24 -noreset" "${run[@]}"
else
  "${run[@]}"
fi
