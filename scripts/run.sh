#!/usr/bin/env bash
# Installs what is missing, builds, and starts Talvex on a model (default: a shipped example).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build_dir="${BUILD_DIR:-$root/build}"
if [ $# -eq 0 ]; then set -- "$root/examples/torus.off"; fi
exec "$build_dir/talvex" "$@"
