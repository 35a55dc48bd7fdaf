#!/usr/bin/env bash
# A runner stopped by SIGTERM or SIGINT removes its temporary preferences folder and dies of that
# signal; whether it was playing frames or waiting for a command on standard input.
# StopBySignal.sh RUNNER SCRIPT
set -u
runner=$1
script=$2
# Job control, so that a runner started in the background is not made to ignore SIGINT.
set -m
status=0

# $1: the signal; $2: "script" to play SCRIPT, "stdin" to wait on a pipe that never speaks.
stop_one() {
  local signal=$1 way=$2 root pid code fifo=""
  root=$(mktemp -d)
  if [ "$way" = script ]; then
    TMPDIR=$root "$runner" "$script" >/dev/null 2>&1 &
  else
    fifo=$root/commands
    mkfifo "$fifo"
    exec 7<>"$fifo"
    TMPDIR=$root "$runner" <"$fifo" >/dev/null 2>&1 &
  fi
  pid=$!
  # Until its folder is there and it has started on the script.
  for _ in $(seq 1 100); do
    [ -n "$(find "$root" -maxdepth 2 -name preferences.json.lock 2>/dev/null)" ] && break
    sleep 0.1
  done
  sleep 0.5
  kill -s "$signal" "$pid"
  wait "$pid"
  code=$?
  [ -n "$fifo" ] && exec 7>&-
  left=$(find "$root" -mindepth 1 -maxdepth 1 -name 'velostra-sim-*')
  expected=$((128 + $(kill -l "$signal")))
  if [ "$code" -ne "$expected" ]; then
    echo "SIG$signal while on the $way: exit status $code, expected $expected"
    status=1
  fi
  if [ -n "$left" ]; then
    echo "SIG$signal while on the $way: the temporary folder was left behind: $left"
    status=1
  fi
  rm -rf "$root"
}

for signal in TERM INT; do
  for way in script stdin; do stop_one "$signal" "$way"; done
done
exit $status
