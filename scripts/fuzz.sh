#!/usr/bin/env bash
# Runs every libFuzzer target of fuzz/ on its kept corpus (fuzz/corpus/TARGET), built by the debug
# preset (scripts/sanitize.sh builds it; this builds what is missing).
#
#   scripts/fuzz.sh [SECONDS]          each target for SECONDS (default 10): the CI step
#   scripts/fuzz.sh --runs N           each target for N executions (the long run: --runs 10000000)
#
# New inputs go to build-debug/fuzz-corpus/TARGET, never into the kept corpus; a crash leaves its
# input as build-debug/fuzz-crashes/TARGET-* and fails the run. Keep each input that found a fault
# in fuzz/corpus/TARGET once it is mended.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time="${1:-10}")
if [ "${1:-}" = "--runs" ]; then limit=(-runs="${2:?--runs needs a count}"); fi

targets=(preferences scene template settings host_texts runner_script)
scripts/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug --target "${targets[@]/#/fuzz_}"

export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build-debug/fuzz-crashes
status=0
for target in "${targets[@]}"; do
  work=build-debug/fuzz-corpus/$target
  mkdir -p "$work"
  log=build-debug/fuzz-$target.log
  echo "fuzz_$target: ${limit[*]}"
  # The kept corpus is read but not written; the fuzzer adds what it finds to the work folder.
  if build-debug/fuzz_"$target" "${limit[@]}" -max_len=65536 -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="build-debug/fuzz-crashes/$target-" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^stat::average_exec_per_sec" "$log" | tr '\n' ' '
    echo
  else
    echo "fuzz_$target FAILED; its log: $log"
    tail -40 "$log"
    status=1
  fi
done
exit $status
