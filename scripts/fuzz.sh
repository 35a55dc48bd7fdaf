#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ on their kept corpus (fuzz/corpus/TARGET), built by the debug
# preset (scripts/sanitize.sh builds it; this builds what is missing).
#
#   scripts/fuzz.sh [--workers W] [SECONDS] [TARGET...]
#       each target for SECONDS (default 10) in each of W processes (default 1): the CI step
#   scripts/fuzz.sh [--workers W] --runs N [TARGET...]
#       each target for N executions in all, shared by W processes: the long run
#       (scripts/fuzz.sh --workers 4 --runs 10000000)
#
# TARGET is a name such as scene or fuzz_scene; default: all of them, except that the long run
# leaves out runner_script (it runs every script in a fresh runner, about 15 a second: 10 million
# would take a week; runner_reader covers the reading of scripts at full speed). Name it to run it.
#
# How executions are counted: each of the W processes is given its share of N (-runs, the shares
# adding up to N), and the total reported is the sum of what each process says it executed at its
# end (libFuzzer's stat::number_of_executed_units, which includes reading the corpus at the start).
#
# New inputs go to build-debug/fuzz-corpus/TARGET, shared by the processes, never into the kept
# corpus; a crash leaves its input as build-debug/fuzz-crashes/TARGET-* and fails the run. Keep each
# input that found a fault in fuzz/corpus/TARGET once it is mended.
set -euo pipefail
cd "$(dirname "$0")/.."

workers=1
seconds=10
runs=
while [ $# -gt 0 ]; do
  case "$1" in
    --workers) workers="${2:?--workers needs a count}"; shift 2 ;;
    --runs) runs="${2:?--runs needs a count}"; shift 2 ;;
    [0-9]*) seconds="$1"; shift ;;
    *) break ;;
  esac
done
targets=("${@#fuzz_}")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(preferences scene template settings host_texts replay runner_reader runner_script)
  if [ -n "$runs" ]; then targets=("${targets[@]/runner_script/}"); fi
fi
targets=(${targets[@]})

scripts/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug --target "${targets[@]/#/fuzz_}"

export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build-debug/fuzz-crashes
rss_limit=$((workers > 1 ? 2048 : 4096))

# The executions process INDEX of the W makes: its share of N, or a time limit.
limit_for() {
  if [ -z "$runs" ]; then
    echo "-max_total_time=$seconds"
  else
    echo "-runs=$((runs / workers + ($1 < runs % workers ? 1 : 0)))"
  fi
}

status=0
for target in "${targets[@]}"; do
  work=build-debug/fuzz-corpus/$target
  mkdir -p "$work"
  before=$(find "$work" -type f | wc -l)
  echo "fuzz_$target: $([ -n "$runs" ] && echo "$runs executions" || echo "$seconds s") in $workers process(es)"
  rm -f build-debug/fuzz-"$target"-*.log
  started=$(date +%s)
  pids=()
  for ((i = 0; i < workers; i++)); do
    # The kept corpus is read but not written; the fuzzer adds what it finds to the work folder.
    build-debug/fuzz_"$target" "$(limit_for "$i")" -seed=$((i + 1)) -max_len=65536 -timeout=20 \
      -rss_limit_mb=$rss_limit -print_final_stats=1 -artifact_prefix="build-debug/fuzz-crashes/$target-" \
      "$work" "fuzz/corpus/$target" >"build-debug/fuzz-$target-$i.log" 2>&1 &
    pids+=($!)
  done
  failed=()
  for ((i = 0; i < workers; i++)); do
    wait "${pids[$i]}" || failed+=("build-debug/fuzz-$target-$i.log")
  done
  elapsed=$(($(date +%s) - started))
  executed=$(awk '/^stat::number_of_executed_units:/ { total += $2 } END { print total + 0 }' build-debug/fuzz-"$target"-*.log)
  after=$(find "$work" -type f | wc -l)
  echo "  $executed executions in $elapsed s ($((executed / (elapsed > 0 ? elapsed : 1)))/s)," \
       "$((after - before)) new corpus entries, ${#failed[@]} process(es) failed"
  for log in "${failed[@]}"; do
    echo "fuzz_$target FAILED; its log: $log"
    tail -40 "$log"
    status=1
  done
done
exit $status
