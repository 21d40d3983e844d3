#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, test and benchmark Talvex.
# Idempotent: only packages that are missing are installed.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgl2ps-dev libglu1-mesa-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libxcb1-dev
  # the desktop tests' window manager (tests/support/desktop_display.sh)
  openbox x11-utils
  # interop tests and the bench peers (f3d: bench/first_frame.sh)
  python3-meshio gmsh libassimp-dev python3-vtk9 f3d
  # fuzzing (fuzz/run.sh)
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
