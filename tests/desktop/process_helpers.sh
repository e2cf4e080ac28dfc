# Shared by the desktop tests that start real processes under Xvfb; sourced,
# never run.

# Stops a process started in the background: TERM, five seconds to end, then
# KILL. Nothing to do for an empty pid or one that has ended.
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

# Polls a condition for up to `tenths` tenths of a second. The limits the
# tests give are far above what a quiet machine needs (a tenth or two): they
# only decide how long a real failure takes to show, so a machine busy on
# every core beside a test cannot make it fail.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
