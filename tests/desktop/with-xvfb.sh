#!/usr/bin/env bash
# Runs a command on a private Xvfb display, so window tests never touch the user's desktop and
# never clash with tests running beside them. Where Xvfb is not installed the command still runs,
# with DISPLAY unset and VELOSTRA_NO_DISPLAY saying why, so its tests can skip out loud; where it is
# but does not start, the command fails.
set -u

# Listing tests needs no display.
for argument in "$@"; do
  [ "$argument" = "--gtest_list_tests" ] && exec "$@"
done

unset DISPLAY WAYLAND_DISPLAY
# Mesa's software renderer starts a thread per core for each window; tests run side by side, so
# one each keeps a many-test run from drowning the machine (the pictures come out the same).
export LP_NUM_THREADS="${LP_NUM_THREADS:-1}"
# In sanitizer builds: the GL driver is unloaded before the leak check runs, so what it keeps cannot
# be told from the game's own leaks; those are checked by every test that opens no window.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if ! command -v Xvfb >/dev/null 2>&1; then
  export VELOSTRA_NO_DISPLAY="Xvfb is not installed (package xvfb)"
  exec "$@"
fi

log=$(mktemp)
numberfile=$(mktemp)
# Starts Xvfb and waits up to 15 s for it to say its display number (a loaded machine running many
# tests at once can be slow to start it). -displayfd lets it pick a free number; it is read from a
# file, and only as a whole line: a pipe read with a timeout could be cut between two digits under
# load, and the test would then talk to another test's display. -noreset: the server would reset when
# a test closes its last window, and refuse the next one while it does.
start_xvfb() {
  : >"$numberfile"
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$numberfile" >"$log" 2>&1 &
  xvfb=$!
  number=""
  for _ in $(seq 1 150); do
    if read -r number <"$numberfile" && [ -n "$number" ]; then return 0; fi
    number=""
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  return 1
}

# Now and then one never answers while many start together; another try usually does.
for _ in 1 2 3; do start_xvfb && break; done
rm -f "$numberfile"
if [ -z "$number" ]; then
  # Xvfb is there but gave no display: the machine has the feature, so the test fails rather than skips.
  echo "with-xvfb.sh: Xvfb did not start after three tries: $(tail -n 1 "$log")" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"

DISPLAY=":$number" "$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $status
