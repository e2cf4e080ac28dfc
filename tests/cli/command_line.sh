#!/usr/bin/env bash
# Runs each row of a table of command lines and checks the exit status, that
# standard output and standard error contain what the row says, and that a
# run that ends before its window never needed a display.
#
#   command_line.sh TABLE BINDIR
#
# A row: PROGRAM | ARGUMENTS | STATUS | IN STDOUT | IN STDERR (an empty
# column checks that the stream is empty; "*" accepts anything).
set -uo pipefail

table=$1
bindir=$2
failures=0
rows=0

# No display at all: --help, --version and every refusal come before the
# window, and a good command line fails only for want of a display (1).
unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
export XDG_CONFIG_HOME=$(mktemp -d "${TMPDIR:-/tmp}/command_line.XXXXXX")
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

trim() {
  local text=$1
  text=${text#"${text%%[![:space:]]*}"}
  printf '%s' "${text%"${text##*[![:space:]]}"}"
}

check_stream() {
  local what=$1 expected=$2 actual=$3
  [[ $expected == '*' ]] && return 0
  if [[ -z $expected ]]; then
    [[ -z $actual ]] && return 0
    echo "  $what should be empty, was: $actual"
    return 1
  fi
  [[ $actual == *"$expected"* ]] && return 0
  echo "  $what lacks \"$expected\", was: $actual"
  return 1
}

while IFS='|' read -r program arguments status out err; do
  program=$(trim "$program")
  [[ -z $program || $program == \#* ]] && continue
  rows=$((rows + 1))
  arguments=$(trim "$arguments")
  status=$(trim "$status")
  out=$(trim "$out")
  err=$(trim "$err")
  read -ra words <<<"$arguments"
  actual_out=$("$bindir/$program" "${words[@]}" 2>"$XDG_CONFIG_HOME/err" </dev/null)
  actual_status=$?
  actual_err=$(cat "$XDG_CONFIG_HOME/err")
  problems=""
  [[ $actual_status == "$status" ]] || problems+="  status $actual_status, not $status"$'\n'
  problems+=$(check_stream stdout "$out" "$actual_out")
  problems+=$(check_stream stderr "$err" "$actual_err")
  if [[ -n $problems ]]; then
    echo "FAIL: $program $arguments"
    echo "$problems"
    failures=$((failures + 1))
  fi
done <"$table"

echo "$rows command lines, $failures failed"
((rows > 0 && failures == 0))
