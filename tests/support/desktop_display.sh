#!/usr/bin/env bash
# Runs a command on an X display of its own with a window manager (openbox), so that windows
# get frames and placements as on a user's desktop, which a bare Xvfb does not give them.
# usage: desktop_display.sh [--screens "WIDTHxHEIGHTxDEPTH ..."] command [arguments...]
# The screens default to $DESKTOP_SCREENS, else a laptop's 1366x768x24, beside it a large
# 1920x1200x24 and a small 600x400x24, smaller than the window's least size. The window
# manager runs on the first, where windows open; the others show what a window on another
# screen has. Xvfb picks a free display itself, so parallel runs
# never race for one. A listing of GoogleTest tests (--gtest_list_tests) needs no display and
# runs as it is. Exits with the command's code.
set -uo pipefail

screens="${DESKTOP_SCREENS:-1366x768x24 1920x1200x24 600x400x24}"
if [ "${1:-}" = --screens ]; then
  screens="$2"
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [--screens \"WxHxD ...\"] command [arguments...]" >&2; exit 2; }
screen_args=()
for spec in $screens; do screen_args+=(-screen "$((${#screen_args[@]} / 3))" "$spec"); done
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && exec "$@"
done

dir="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
command_pid=""
cleanup() {
  for pid in $command_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "desktop_display: $*" >&2
  for log in "$dir"/*.log; do [ -s "$log" ] && sed "s|^|  $(basename "$log"): |" "$log" >&2; done
  exit 1
}

# Xvfb writes the number of the display it took to the pipe once it accepts clients; the
# read ends at that line, or at end of file when the server gives up.
mkfifo "$dir/display"
Xvfb -displayfd 3 "${screen_args[@]}" -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 display <"$dir/display" || fail "Xvfb did not start"
export DISPLAY=":$display"
# The tests' clients need no cookie on this display.
unset XAUTHORITY

# The system's configuration, not the user's own, so every run gets the same frames.
openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$dir/openbox.log" 2>&1 &
wm_pid=$!
# Openbox is the window manager once it names its check window on the root window.
for ((i = 0; i < 300; i++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  kill -0 "$wm_pid" 2>/dev/null || fail "openbox stopped"
  sleep 0.1
done
[ "$i" -lt 300 ] || fail "openbox did not take the display in 30 s"

# In the background, so that a signal stops it and the display at once.
"$@" <&0 &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=""
exit "$status"
