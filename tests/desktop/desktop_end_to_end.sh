#!/usr/bin/env bash
# Runs a program in the desktop host under a virtual X server, works it with
# the mouse and keyboard as a user would, and checks what the screen shows.
#
#   desktop_end_to_end.sh PROGRAM XWD_PIXEL
#
# XWD_PIXEL reads pixels from the framebuffer that Xvfb keeps as an XWD file
# (-fbdir). Exits 77, which CTest counts as skipped, when no X server can be
# started; every process started here is stopped on the way out.
set -uo pipefail

program=$1
xwd_pixel=$2
skip_status=77

work=$(mktemp -d "${TMPDIR:-/tmp}/desktop_test.XXXXXX")
xvfb_pid=
program_pid=

stop() {
  local pid=$1
  [[ -n $pid ]] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
cleanup() {
  stop "$program_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAIL: $*" >&2
  if [[ -s $work/program.log ]]; then
    echo "--- program output" >&2
    cat "$work/program.log" >&2
  fi
  exit 1
}

# Polls a condition for up to `tenths` tenths of a second.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# --- a virtual display of its own: Xvfb picks a free number and writes it to
# the descriptor once it takes connections.
mkdir "$work/fb"
Xvfb -displayfd 3 -screen 0 1024x768x24 -fbdir "$work/fb" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for 100 test -s "$work/display"; then
  echo "SKIP: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit $skip_status
fi
export DISPLAY=:$(tr -d '[:space:]' <"$work/display")
framebuffer=$work/fb/Xvfb_screen0
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
export XDG_CONFIG_HOME=$work/config

# --- start the program and find its window.
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1)
[[ -n $window ]] || fail "no window appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
# 85 % of a 768-pixel-high display leaves room for twice the 294-pixel screen.
scale=2
[[ $WIDTH -eq $((240 * scale)) && $HEIGHT -eq $((294 * scale)) ]] \
  || fail "window is ${WIDTH}x${HEIGHT}, expected $((240 * scale))x$((294 * scale))"
window_x=$X
window_y=$Y

# The colour of a pixel of the handheld's screen, read from the middle of the
# square it is magnified to.
screen_pixel() {
  "$xwd_pixel" "$framebuffer" $((window_x + $1 * scale + scale / 2)) $((window_y + $2 * scale + scale / 2))
}
# Clicks at a screen pixel: the mouse goes to the middle of its square.
click() {
  xdotool mousemove --sync $((window_x + $1 * scale + scale / 2)) $((window_y + $2 * scale + scale / 2)) click "${3:-1}"
}
pixel_is() { [[ $(screen_pixel "$1" "$2") == "$3" ]]; }
pixel_is_not() { [[ $(screen_pixel "$1" "$2") != "$3" ]]; }

cpu_ticks() {
  local stat
  stat=$(<"/proc/$program_pid/stat")
  # Fields after the command name, which is in parentheses: utime is the 12th, stime the 13th.
  set -- ${stat##*) }
  echo $((${12} + ${13}))
}

# --- the first paint shows, and a tap changes it.
wait_for 50 pixel_is_not 120 100 000000 || fail "the screen stayed black"
before=$(screen_pixel 120 100)
click 120 100
wait_for 50 pixel_is_not 120 100 "$before" || fail "a tap at (120, 100) changed nothing"

# --- idle means blocked: no processor time while nothing happens.
idle_seconds=3
ticks_before=$(cpu_ticks)
sleep $idle_seconds
ticks_after=$(cpu_ticks)
idle_ticks=$((ticks_after - ticks_before))
echo "idle: $idle_ticks clock ticks of $(getconf CLK_TCK) a second in $idle_seconds s"
# A polling loop would take a large part of every second; allow a little for
# whatever the X server sends.
[[ $idle_ticks -le $(($(getconf CLK_TCK) * idle_seconds / 20)) ]] || fail "the idle program used $idle_ticks ticks"

# --- Ctrl+Q closes the window and ends the program with status 0.
xdotool mousemove --sync $((window_x + WIDTH / 2)) $((window_y + HEIGHT / 2)) key ctrl+q
wait_for 100 eval '! kill -0 $program_pid 2>/dev/null' || fail "Ctrl+Q did not close the program"
wait "$program_pid"
status=$?
program_pid=
[[ $status -eq 0 ]] || fail "the program ended with status $status"
echo "PASS"
