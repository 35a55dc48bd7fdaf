#!/usr/bin/env bash
# Takes the pictures of README.md and docs/TESTING.md again into docs/screenshots/, from the built
# game: walks by the command line on fresh saves, and the pictures the window tests take.
# Look at every one before committing them.
#
# scripts/take-screenshots.sh [OUT_DIR]      (default docs/screenshots; needs build/ and Xvfb)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
mkdir -p "$out"
game=build/velostra
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT

# shot NAME SIZE [ARGUMENTS...]: one walk on saves of its own.
shot() {
  local name=$1 size=$2
  shift 2
  rm -rf "$saves/$name" && mkdir -p "$saves/$name"
  xvfb-run -a -s "-screen 0 ${size}x24" "$game" --prefs "$saves/$name/preferences.json" --size "$size" \
    --screenshot "$out/$name.png" "$@" >/dev/null
  echo "$out/$name.png"
}

play=("--click" "main manue/play button@30")
level1=("${play[@]}" "--click" "Slider/level slider/level 1@90")
start=("${level1[@]}" "--click" "start button@420")

shot menu 960x540 --frames 90
shot garage 960x540 "${play[@]}" --frames 120
shot garage-locked 1280x720 "${play[@]}" --click "car selection/next car@100" --frames 160
shot workshop 960x540 "${play[@]}" --click "car selection/mods panel/modify button@100" --frames 170
shot options 960x540 "${play[@]}" --click "car selection/options button@100" --frames 170
shot briefing 1280x720 "${level1[@]}" --frames 300
shot match 960x540 "${start[@]}" --frames 700
shot pause 960x540 "${start[@]}" --key Escape@640 --frames 700
shot level-list 1280x720 "${start[@]}" --key Escape@640 \
  --click "PauseMenu/paused menu/buttons/other level button@700" --frames 820
shot top-view 1280x720 "${start[@]}" --key C@600 --key C@610 --frames 900
shot match-firing 1280x720 --autopilot --level 1 --car 3 --seed 3 --frames 1500
shot traffic 1280x720 --autopilot --level 1 --car 1 --seed 5 --frames 1100
shot traffic-night 1280x720 --autopilot --level 2 --car 1 --seed 1 --frames 1000
shot enemies 1280x720 --autopilot --level 4 --car 3 --seed 4 --frames 1100
shot pickup 1280x720 --autopilot --level 4 --car 3 --seed 4 --frames 1500
shot attract 960x540 --click "main manue/demo button@30" --frames 500
shot lens-flare 960x540 "${play[@]}" --click "car selection/options button@100" \
  --click "Options/window/lens flare button@170" --click "Options/window/back button@190" \
  --click "car selection/back button@230" --click "main manue/demo button@300" --frames 800
# A phone held sideways: 20:9, a notch at the left.
shot phone-match 1600x720 --safe-area 96,0 "${start[@]}" --frames 760
shot phone-garage 1600x720 --safe-area 96,0 "${play[@]}" --frames 120

# The window tests' own pictures: the four roads in play, the Chinese screens and the win screen.
tests=build/tests/desktop/screenshots
ctest --preset default -R 'AppScenery|AppChineseScreen|AppEndScreen\.' -E '^gles' >/dev/null
for pair in ForestByDay:forest TownByNight:town-night Desert:desert Snow:snow; do
  cp "$tests/app-scenery-${pair%%:*}-in-play.png" "$out/road-${pair##*:}.png"
done
for pair in Title:menu GarageLockedCar:garage Options:options Briefing:briefing Match:match; do
  cp "$tests/app-chinese-${pair%%:*}.png" "$out/zh-${pair##*:}.png"
done
cp "$tests/app-end-screen-Won.png" "$out/win.png"
