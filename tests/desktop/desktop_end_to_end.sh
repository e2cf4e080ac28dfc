#!/usr/bin/env bash
# Runs a program in the desktop host under a virtual X server, works it with
# the mouse and keyboard as a user would, and checks what the screen shows;
# then quits every program each way a user can, without and with a window
# manager.
#
#   desktop_end_to_end.sh PROGRAM XWD_PIXEL X_CLOSE_WINDOW [CALCULATOR [SLIDE_RULE]]
#
# XWD_PIXEL reads pixels from the framebuffer that Xvfb keeps as an XWD file
# (-fbdir); X_CLOSE_WINDOW closes a window as its close box does. Exits 77,
# which CTest counts as skipped, when no X server can be started; every
# process started here is stopped on the way out.
set -uo pipefail
source "$(dirname "$0")/process_helpers.sh"

program=$1
xwd_pixel=$2
close_window=$3
# A program with an icon of its own (the calculator), whose window must carry
# it, and the slide rule; optional.
iconic_program=${4:-}
slide_rule=${5:-}
skip_status=77

work=$(mktemp -d "${TMPDIR:-/tmp}/desktop_test.XXXXXX")
xvfb_pid=
program_pid=
wm_pid=

cleanup() {
  stop "$program_pid"
  stop "$wm_pid"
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
  if [[ -s $work/program.err ]]; then
    echo "--- the last run's standard error" >&2
    cat "$work/program.err" >&2
  fi
  exit 1
}


# --- a virtual display of its own: Xvfb picks a free number and writes it to
# the descriptor once it takes connections.
mkdir "$work/fb"
Xvfb -displayfd 3 -screen 0 1024x768x24 -fbdir "$work/fb" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for 300 test -s "$work/display"; then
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
start_program() {
  "$program" >>"$work/program.log" 2>"$work/program.err" &
  program_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1)
  [[ -n $window ]] || fail "no window appeared"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  window_x=$X
  window_y=$Y
  # 85 % of a 768-pixel-high display leaves room for twice the 294-pixel screen.
  [[ $WIDTH -eq $((240 * scale)) && $HEIGHT -eq $((294 * scale)) ]] \
    || fail "the window is ${WIDTH}x${HEIGHT}, not $((240 * scale))x$((294 * scale))"
  wait_for 300 pixel_is 60 150 "$background" || fail "the first paint did not show: $(screen_pixel 60 150)"
}

# Waits for the program to end by itself and checks that it ended well: with
# status 0 and nothing on standard error.
expect_exit() {
  wait_for 300 eval '! kill -0 $program_pid 2>/dev/null' || fail "$1 did not end the program"
  wait "$program_pid"
  local status=$?
  program_pid=
  [[ $status -eq 0 ]] || fail "after $1 the program ended with status $status"
  [[ ! -s $work/program.err ]] || fail "after $1 the program printed on standard error"
}

scale=2
# The colours the test program paints.
background=f5f1ef
square=285ac8
marker=dc1e1e
menu_face=ffffff

# The colour of a pixel of the handheld's screen, read from the middle of the
# square it is magnified to.
window_point() { echo $((window_x + $1 * scale + scale / 2)) $((window_y + $2 * scale + scale / 2)); }
screen_pixel() { "$xwd_pixel" "$framebuffer" $(window_point "$1" "$2"); }
pixel_is() { [[ $(screen_pixel "$1" "$2") == "$3" ]]; }
# Clicks (button 1, or 3 for the right button) at a screen pixel.
click() { xdotool mousemove --sync $(window_point "$1" "$2") click "${3:-1}"; }

cpu_ticks() {
  local stat
  stat=$(<"/proc/$program_pid/stat")
  # The fields after the command name, which is in parentheses: utime is the
  # 12th of them, stime the 13th.
  set -- ${stat##*) }
  echo $((${12} + ${13}))
}

start_program
[[ $(xdotool getwindowname "$window") == "Демо" ]] || fail "the window is titled '$(xdotool getwindowname "$window")'"
# Both title properties: the UTF-8 one current window managers read, and the
# legacy one older ones read, which must carry Cyrillic as compound text (as
# UTF-8 bytes labelled Latin-1 it shows as mojibake).
net_name=$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME)
legacy_name=$(LC_ALL=C.UTF-8 xprop -id "$window" WM_NAME)
[[ $net_name == '_NET_WM_NAME(UTF8_STRING) = "Демо"' ]] || fail "_NET_WM_NAME is $net_name"
[[ $legacy_name == 'WM_NAME(COMPOUND_TEXT) = "Демо"' ]] || fail "WM_NAME is $legacy_name"

# --- a tap puts the program's marker where it landed.
click 100 160
wait_for 300 pixel_is 100 160 "$marker" || fail "a tap at (100, 160) left no marker: $(screen_pixel 100 160)"

# --- the right button is the hold gesture; it starts with a press there too.
click 180 100 3
wait_for 300 pixel_is 180 100 "$marker" || fail "a right click at (180, 100) left no marker: $(screen_pixel 180 100)"

# --- a drag takes the square (at 150, 210) along, captured, to where the
# stylus is lifted.
xdotool mousemove --sync $(window_point 170 230) mousedown 1
xdotool mousemove --sync $(window_point 120 200)
xdotool mousemove --sync $(window_point 60 120) mouseup 1
wait_for 300 pixel_is 60 120 "$square" || fail "the square did not follow the drag: $(screen_pixel 60 120)"
pixel_is 170 230 "$background" || fail "the square stayed where it was: $(screen_pixel 170 230)"

# --- typed digits reach the program as text: each 6 moves the square ten
# pixels right, so "66" takes it from x 40..79 (the drag held it by its
# middle) to 60..99.
pixel_is 95 125 "$background" || fail "the square reaches x 95 already: $(screen_pixel 95 125)"
xdotool mousemove --sync $(window_point 200 240) type --delay 50 66
wait_for 300 pixel_is 95 125 "$square" || fail "typing 66 did not move the square: $(screen_pixel 95 125)"
pixel_is 45 125 "$background" || fail "the square left its old place unpainted: $(screen_pixel 45 125)"

# --- Alt alone opens the first menu; Right opens "Вид" with its first item
# highlighted, Down moves to "Сетка" and Return chooses it: the grid shows.
grid=c8d2e6
pixel_is 20 150 "$background" || fail "the grid shows already: $(screen_pixel 20 150)"
# Opened by a key, the menu shows its first item ("Hовый", 193..212)
# highlighted.
highlight=003399
xdotool key alt
wait_for 300 pixel_is 3 200 "$highlight" || fail "Alt did not open the menu: $(screen_pixel 3 200)"
xdotool key --delay 50 Right Down Return
wait_for 300 pixel_is 20 150 "$grid" || fail "the keys did not choose the grid: $(screen_pixel 20 150)"
pixel_is 3 205 "$background" || fail "the menu stayed open: $(screen_pixel 3 205)"
# The same keys again take the grid away.
xdotool key alt
wait_for 300 pixel_is 3 205 "$highlight" || fail "Alt did not open the menu again: $(screen_pixel 3 205)"
xdotool key --delay 50 Right Down Return
wait_for 300 pixel_is 20 150 "$background" || fail "the keys did not take the grid away: $(screen_pixel 20 150)"

# --- idle means blocked: no processor time while nothing happens.
idle_seconds=3
ticks_before=$(cpu_ticks)
sleep $idle_seconds
idle_ticks=$(($(cpu_ticks) - ticks_before))
echo "idle: $idle_ticks clock ticks (of $(getconf CLK_TCK) a second) in $idle_seconds s"
# A polling loop would take a large part of every second; allow a little for
# what the X server sends.
[[ $idle_ticks -le $(($(getconf CLK_TCK) * idle_seconds / 20)) ]] || fail "the idle program used $idle_ticks ticks"

# --- the first menu ("Файл") drops up from the left end of the command bar;
# its last item, at 247..267, is the exit command.
pixel_is 3 200 "$background" || fail "something lies over the client area already"
click 8 281
wait_for 300 pixel_is 3 200 "$menu_face" || fail "the menu did not open: $(screen_pixel 3 200)"
click 40 257
expect_exit "the menu's exit command"

# --- a message box runs its own loop, which shows it and sleeps as the main
# one does; Ctrl+Q there closes the box, then the window.
start_program
click 8 281
wait_for 300 pixel_is 3 200 "$menu_face" || fail "the menu did not open: $(screen_pixel 3 200)"
# "O программе..." at 220..240 opens the About box over the client area.
click 40 230
wait_for 300 eval '! pixel_is 120 134 "$background"' || fail "the About box did not show"
ticks_before=$(cpu_ticks)
sleep 1
modal_ticks=$(($(cpu_ticks) - ticks_before))
[[ $modal_ticks -le $(($(getconf CLK_TCK) / 20)) ]] || fail "the program used $modal_ticks ticks waiting in a message box"
xdotool key ctrl+q
expect_exit "Ctrl+Q in a message box"

# --- Ctrl+Q closes the window.
start_program
xdotool mousemove --sync $(window_point 120 150) key ctrl+q
expect_exit "Ctrl+Q"

# --- the scale and the night palette survive a restart: Ctrl+minus makes
# the window one step smaller, Ctrl+Shift+N shows the night palette (the page
# background f5f1ef, its brightness inverted, is the dark red 0a0000).
night_background=0a0000
start_program
xdotool key ctrl+minus
scale=1
wait_for 300 eval '[[ $(xdotool getwindowgeometry --shell "$window" | grep ^WIDTH=) == WIDTH=240 ]]' \
  || fail "Ctrl+minus did not shrink the window: $(xdotool getwindowgeometry "$window")"
eval "$(xdotool getwindowgeometry --shell "$window")"
window_x=$X
window_y=$Y
xdotool key ctrl+shift+n
wait_for 300 pixel_is 60 150 "$night_background" || fail "Ctrl+Shift+N did not show the night palette: $(screen_pixel 60 150)"
xdotool key ctrl+q
expect_exit "Ctrl+Q at night"
background=$night_background
start_program
xdotool key ctrl+shift+n
background=f5f1ef
wait_for 300 pixel_is 60 150 "$background" || fail "Ctrl+Shift+N did not bring the day back: $(screen_pixel 60 150)"
xdotool key ctrl+0
xdotool key ctrl+q
expect_exit "Ctrl+Q after the day came back"

# --- a program with an icon of its own: the window carries it (xprop draws
# _NET_WM_ICON and names its size) and both of its title properties.
if [[ -n $iconic_program ]]; then
  "$iconic_program" >>"$work/program.log" 2>"$work/program.err" &
  program_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1)
  [[ -n $window ]] || fail "the calculator's window did not appear"
  icon=$(xprop -id "$window" _NET_WM_ICON | head -n 1)
  [[ $icon == *"Icon (64 x 64)"* ]] || fail "the calculator's window has no icon: $icon"
  legacy_name=$(LC_ALL=C.UTF-8 xprop -id "$window" WM_NAME)
  [[ $legacy_name == 'WM_NAME(COMPOUND_TEXT) = "Улор"' ]] || fail "the calculator's WM_NAME is $legacy_name"
  # The night palette from the menu: Alt opens "Файл" on its first item,
  # "Ночная палитра", and Return chooses it; a pixel of the page becomes its
  # brightness inverted in red: ⌊200 · (255 − Y) / 255⌋ less 8 · chroma / 255
  # rounded (gfx/NightPalette.h). The window is at the scale that fits again.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  window_x=$X
  window_y=$Y
  scale=$((WIDTH / 240))
  wait_for 300 eval '[[ $(screen_pixel 120 150) != 000000 ]]' || fail "the calculator did not paint"
  day=$(screen_pixel 120 150)
  r=$((16#${day:0:2})) g=$((16#${day:2:2})) b=$((16#${day:4:2}))
  high=$(( r > g ? (r > b ? r : b) : (g > b ? g : b) ))
  low=$(( r < g ? (r < b ? r : b) : (g < b ? g : b) ))
  red=$(( 200 * (255000 - (299 * r + 587 * g + 114 * b)) / 255000 - (8 * (high - low) + 127) / 255 ))
  (( red < 0 )) && red=0
  night=$(printf '%02x0000' "$red")
  xdotool key alt
  xdotool key Return
  wait_for 300 pixel_is 120 150 "$night" || fail "the menu's night palette did not show: $(screen_pixel 120 150), not $night (day $day)"
  xdotool key ctrl+shift+n
  xdotool key ctrl+q
  expect_exit "Ctrl+Q in the calculator"
fi

# --- every way of quitting, several times over, in every program: Ctrl+Q,
# the first menu's last item ("Выход": Alt opens the menu on its first item,
# Up goes round to the last, Return chooses it) and the close box. The
# program is quit as soon as its window shows, while its first events still
# come in. Each run ends with status 0 and prints nothing (expect_exit).
start_any() {
  local executable=$1
  "$executable" >>"$work/program.log" 2>"$work/program.err" &
  program_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1)
  [[ -n $window ]] || fail "no window of $(basename "$executable") appeared"
}
pointer_step=0
quit_by() {
  local way=$1
  # Keys go to the window under the pointer. Each move goes somewhere else
  # than the last, for xdotool's --sync waits for a move it can see.
  pointer_step=$((pointer_step + 1))
  xdotool mousemove --sync --window "$window" $((100 + pointer_step % 2)) 150
  case $way in
  ctrl+q) xdotool key ctrl+q ;;
  menu) xdotool key --delay 20 alt Up Return ;;
  close) "$close_window" "$window" || fail "the close request could not be sent" ;;
  esac
}
quit_programs=("$program")
[[ -n $iconic_program ]] && quit_programs+=("$iconic_program")
[[ -n $slide_rule ]] && quit_programs+=("$slide_rule")
quit_each_way() {
  local times=$1 setting=$2 executable way
  for executable in "${quit_programs[@]}"; do
    for way in ctrl+q menu close; do
      for _ in $(seq "$times"); do
        start_any "$executable"
        quit_by "$way"
        expect_exit "$way in $(basename "$executable") $setting"
      done
    done
  done
}
quit_each_way 3 "without a window manager"

# The same under a window manager (evilwm, from scripts/setup), which frames
# the window and, asked to close it, passes the request on. Its default font
# is not among the X server's own; "fixed" always is.
if command -v evilwm >/dev/null; then
  evilwm -fn fixed >>"$work/wm.log" 2>&1 &
  wm_pid=$!
  wait_for 300 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' \
    || fail "evilwm did not start: $(cat "$work/wm.log")"
  quit_each_way 2 "under a window manager"
else
  echo "no window manager (evilwm) installed: quitting tried without one only"
fi
echo "PASS"
