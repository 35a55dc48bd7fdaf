#!/usr/bin/env bash
# Builds and runs the full-match benchmarks in one go: the level-10 frame beside the bare Bullet
# step (and its traffic scaling), scene loads, headless matches against real time, then the drawn
# frame under Xvfb. Arguments go to both programs (e.g. --benchmark_filter=Level10Frame).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target level10_match_bench draw_frame_bench
build/level10_match_bench "$@"
xvfb-run -a -s "-screen 0 1280x720x24" build/draw_frame_bench --benchmark_filter='BM_DrawLevel10Frame' "$@"
