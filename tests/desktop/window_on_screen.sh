#!/usr/bin/env bash
# On a small virtual screen, a scale saved on a larger one: the window opens
# at the largest scale that fits, wholly on the screen, and the saved scale
# stays saved until a key or the menu changes it; Ctrl+plus stops at what
# fits. A save that cannot be made says so in a line on standard error.
# Then Ctrl+Q held down closes one window, not the next one too.
#
#   window_on_screen.sh CALCULATOR SLIDE_RULE
#
# Exits 77, which CTest counts as skipped, when no X server can be started.
set -uo pipefail
source "$(dirname "$0")/process_helpers.sh"

calculator=$1
slide_rule=$2
skip_status=77

work=$(mktemp -d "${TMPDIR:-/tmp}/window_on_screen.XXXXXX")
xvfb_pid=
wm_pid=
pids=()

cleanup() {
  local pid
  for pid in "${pids[@]}"; do stop "$pid"; done
  stop "$wm_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAIL: $*" >&2
  if [[ -s $work/program.err ]]; then
    echo "--- standard error" >&2
    cat "$work/program.err" >&2
  fi
  exit 1
}


# 700 lines: room for twice the handheld's 294 and a title bar, not for
# three times.
screen_width=800
screen_height=700
Xvfb -displayfd 3 -screen 0 ${screen_width}x${screen_height}x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for 300 test -s "$work/display"; then
  echo "SKIP: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit $skip_status
fi
export DISPLAY=:$(tr -d '[:space:]' <"$work/display")
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
export XDG_CONFIG_HOME=$work/config

settings=$XDG_CONFIG_HOME/kestrom/settings.reg
mkdir -p "$(dirname "$settings")"
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Kestrom Ulor\Desktop]' '"Scale"=hex(4):05' '"Night"=hex(4):00' '' >"$settings"
saved_scale() { grep -a -o '"Scale"=hex(4):0[0-9]' "$settings" | tail -c 2; }

# Starts a program; its window's id in `window`.
start() {
  "$1" >>"$work/program.log" 2>>"$work/program.err" &
  program_pid=$!
  pids+=("$program_pid")
  window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1)
  [[ -n $window ]] || fail "no window of $(basename "$1") appeared"
}
width_is() { [[ $(xdotool getwindowgeometry --shell "$window" | grep ^WIDTH=) == "WIDTH=$1" ]]; }
expect_exit() {
  wait_for 300 eval '! kill -0 $program_pid 2>/dev/null' || fail "$1 did not end the program"
  wait "$program_pid" || fail "after $1 the program ended with status $?"
}

# --- the saved 5 is lowered to 2 for this run; the window, title bar room
# included, lies on the screen.
start "$calculator"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $WIDTH -eq 480 && $HEIGHT -eq 588 ]] || fail "the window is ${WIDTH}x$HEIGHT, not 480x588 (scale 2)"
((X >= 0 && Y >= 0 && X + WIDTH <= screen_width && Y + HEIGHT <= screen_height)) \
  || fail "the window at $X,$Y (${WIDTH}x$HEIGHT) is not wholly on the ${screen_width}x$screen_height screen"
((Y >= 32)) || fail "no room above the window at y $Y for a title bar"
xdotool mousemove --sync $((X + 100)) $((Y + 100))
xdotool key ctrl+q
expect_exit "Ctrl+Q"
[[ $(saved_scale) == 5 ]] || fail "the saved scale became $(saved_scale) without a zoom"

# --- Ctrl+plus stops at 2: the Ctrl+minus after it gives 1, not 2.
start "$calculator"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync $((X + 100)) $((Y + 100))
xdotool key ctrl+plus
xdotool key ctrl+minus
wait_for 300 width_is 240 || fail "Ctrl+plus went past the screen: $(xdotool getwindowgeometry "$window")"
# "Крупнее", the item after the night palette of "Файл", makes it 2 again.
xdotool key alt
xdotool key --delay 50 Down Return
wait_for 300 width_is 480 || fail "the menu's Крупнее did not enlarge the window: $(xdotool getwindowgeometry "$window")"
eval "$(xdotool getwindowgeometry --shell "$window")"
((Y + HEIGHT <= screen_height)) || fail "the enlarged window runs past the bottom: $Y + $HEIGHT"
xdotool key ctrl+q
expect_exit "Ctrl+Q after zooming"
[[ $(saved_scale) == 2 ]] || fail "the zoomed scale was saved as $(saved_scale), not 2"
[[ ! -s $work/program.err ]] || fail "a program printed on standard error"

# --- a save that cannot be made: a file stands where the slide rule's
# settings folder would be. The window works on and says nothing; standard
# error has a line for the save, naming the file and the reason.
: >"$work/program.err"
touch "$XDG_CONFIG_HOME/tarvel"
start "$slide_rule"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync $((X + 100)) $((Y + 100))
xdotool key ctrl+minus
wait_for 300 width_is 240 || fail "Ctrl+minus did not shrink the slide rule: $(xdotool getwindowgeometry "$window")"
expected="tarvel: $XDG_CONFIG_HOME/tarvel/settings.reg: настройки не сохранены: папка не создаётся / settings not saved: its folder could not be made"
wait_for 300 grep -q . "$work/program.err" || fail "the failed save said nothing on standard error"
xdotool key ctrl+q
expect_exit "Ctrl+Q after a failed save"
lines=$(wc -l <"$work/program.err")
# One save (the scale), one line.
((lines == 1)) || fail "$lines lines for one failed save"
while IFS= read -r line; do
  [[ $line == "$expected" ]] || fail "the failed save printed '$line', not '$expected'"
done <"$work/program.err"
rm "$XDG_CONFIG_HOME/tarvel"
: >"$work/program.err"

# --- Ctrl+Q held for a second and a half over one window, a second window
# under it: the keyboard's repeats of Q do not close that one too. A window
# manager gives the window under the pointer the keyboard when the first one
# goes, as a desktop does.
if ! command -v evilwm >/dev/null; then
  echo "no window manager (evilwm) installed: the held Ctrl+Q is not tried"
  echo "PASS"
  exit 0
fi
evilwm -fn fixed >>"$work/wm.log" 2>&1 &
wm_pid=$!
wait_for 300 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' \
  || fail "evilwm did not start: $(cat "$work/wm.log")"
start "$slide_rule"
second_pid=$program_pid
second_window=$window
start "$calculator"
first_pid=$program_pid
# Framed by the window manager, the window is still wholly on the screen,
# with room for its title bar above it.
eval "$(xdotool getwindowgeometry --shell "$window")"
((X >= 0 && Y >= 0 && X + WIDTH <= screen_width && Y + HEIGHT <= screen_height)) \
  || fail "under the window manager the window at $X,$Y (${WIDTH}x$HEIGHT) is not wholly on the screen"
# Both windows are centred, the calculator's over the slide rule's.
xdotool mousemove --sync --window "$window" 100 100
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool keydown ctrl+q
sleep 1.5
xdotool keyup ctrl+q
program_pid=$first_pid
expect_exit "Ctrl+Q held down"
sleep 0.5
kill -0 "$second_pid" 2>/dev/null || fail "the held Ctrl+Q closed the window under the first one too"
# A fresh press still closes it.
program_pid=$second_pid
window=$second_window
xdotool mousemove --sync --window "$window" 110 100
xdotool key ctrl+q
expect_exit "Ctrl+Q in the second window"
echo "PASS"
