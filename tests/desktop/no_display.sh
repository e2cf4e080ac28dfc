#!/usr/bin/env bash
# Starts each desktop program where nothing can show its window (no X
# display, no Wayland compositor, as over ssh without X forwarding or on a
# text console): it must say so in one line on standard error and end with
# status 1 by itself, not run unseen on SDL's off-screen driver.
#
#   no_display.sh PROGRAM...
#
# Exits 77, which CTest counts as skipped, on a machine with a DRM device: SDL's
# KMS/DRM driver may show the window on its console, which is a display too.
set -uo pipefail

if compgen -G '/dev/dri/card*' >/dev/null; then
  echo "SKIP: this machine has a DRM device, on which a window can show" >&2
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/no_display.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/runtime"
failed=0

fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# run PROGRAM EXPECTED_LINE ENV...: the program under `env -i`-like
# surroundings of its own, with nothing of a display in them. A program that
# has not ended after a minute hangs; the limit only bounds how long that
# failure takes to show.
run() {
  local program=$1 expected=$2
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
    XDG_CONFIG_HOME="$work/config" "$@" timeout 60 "$program" >"$work/out" 2>"$work/err"
  local status=$?
  local name
  name=$(basename "$program")
  local what="$name with ${*:-nothing set}"
  [[ $status -eq 1 ]] || fail "$what ended with status $status, not 1"
  [[ ! -s $work/out ]] || fail "$what printed on standard output: $(cat "$work/out")"
  [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$what printed $(wc -l <"$work/err") lines on standard error: $(cat "$work/err")"
  [[ $(cat "$work/err") == "$name: $expected" ]] || fail "$what said '$(cat "$work/err")', not '$name: $expected'"
}

no_display="нет дисплея, чтобы открыть окно / no display to open a window on"
for program in "$@"; do
  # Nothing set at all; then a login session's runtime folder without a
  # compositor's socket in it.
  run "$program" "$no_display"
  run "$program" "$no_display" XDG_RUNTIME_DIR="$work/runtime"
  # A driver the user names is the only one tried, and SDL's reason follows.
  run "$program" "$no_display: x11 not available" SDL_VIDEODRIVER=x11
done
[[ $failed -eq 0 ]] && echo PASS
exit $failed
