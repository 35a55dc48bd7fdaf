#!/usr/bin/env bash
# The game on aarch64 (64-bit ARM, as phones have): cross-builds the engine, the game, the scenario
# runner and the game's program (whose --headless autopilot needs no window) with Debian's cross
# toolchain and multiarch :arm64 libraries, runs the scenario tests and a few headless autopilot
# matches under qemu-user, and replays there a match recorded on x86-64, comparing the state hash after
# every frame. Prints "replay hashes match" and exits 0 when every step agrees.
#
# Bullet is built from Debian's own source of the version x86-64 uses, for aarch64, with
# -ffp-contract=off as the game is built: Debian's arm64 Bullet fuses multiplies and adds into one
# rounding (thousands of fmadd and fmsub), which x86-64 cannot, and a match then goes otherwise within
# a second.
#
# scripts/check-arm64.sh [-j JOBS]     (build-arm64/ holds the cross build; build/ the x86-64 one)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
if [ "${1:-}" = "-j" ] && [ -n "${2:-}" ]; then jobs=$2; fi
started=$(date +%s)
step() { echo "== $* ($(($(date +%s) - started)) s)"; }

cross=$root/build-arm64
bullet_source=$cross/bullet-source
bullet=$cross/bullet
emulator=qemu-aarch64-static

step "packages"
scripts/install-deps.sh
scripts/install-arm64-deps.sh

step "the x86-64 build, for the recording"
cmake --preset default >/dev/null
cmake --build --preset default --target velostra velostra-sim -- -j"$jobs" >/dev/null

step "Bullet for aarch64 from Debian's source, without fused multiply-adds"
version=$(dpkg-query -W -f='${Version}' libbullet-dev:amd64)
if [ "$(cat "$bullet/debian-version" 2>/dev/null)" != "$version" ]; then
  rm -rf "$bullet_source" "$bullet"
  mkdir -p "$bullet_source"
  (cd "$bullet_source" && apt-get source -qq "bullet=$version" >/dev/null 2>&1)
  source_dir=$(find "$bullet_source" -mindepth 1 -maxdepth 1 -type d -name 'bullet-*')
  # Debian's own choices (float, release with debug information), static, only what the game links.
  cmake -S "$source_dir" -B "$bullet_source/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS=-ffp-contract=off -DCMAKE_CXX_FLAGS=-ffp-contract=off \
    -DBUILD_SHARED_LIBS=off -DCMAKE_POSITION_INDEPENDENT_CODE=on -DUSE_DOUBLE_PRECISION=off -DBUILD_EXTRAS=off \
    -DBUILD_BULLET2_DEMOS=off -DBUILD_OPENGL3_DEMOS=off -DBUILD_CPU_DEMOS=off -DBUILD_UNIT_TESTS=off \
    -DBUILD_PYBULLET=off -DINSTALL_LIBS=on -DCMAKE_INSTALL_PREFIX="$bullet" >/dev/null 2>&1
  cmake --build "$bullet_source/build" -j"$jobs" >/dev/null
  cmake --install "$bullet_source/build" >/dev/null
  echo "$version" >"$bullet/debian-version"
fi

step "the aarch64 build"
PKG_CONFIG_PATH="$bullet/lib/pkgconfig" cmake -S . -B "$cross" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$cross" --target velostra velostra-sim -- -j"$jobs" >/dev/null
file "$cross/velostra-sim" | grep -q "ARM aarch64" || { echo "check-arm64: $cross/velostra-sim is not an aarch64 program"; exit 1; }

step "the scenario tests under qemu-user"
ctest --test-dir "$cross" -R '^sim\.' -j"$jobs" --output-on-failure | tail -n 3

step "headless autopilot matches under qemu-user, beside the same on x86-64"
for match in "1 3 2" "1 0 7" "10 3 14"; do
  read -r level car seed <<<"$match"
  arguments=(--headless --autopilot --level "$level" --car "$car" --seed "$seed")
  # All but the wall time must agree.
  on_x86=$(build/velostra "${arguments[@]}" | sed 's/, "wall_seconds": [^}]*//')
  on_arm=$($emulator "$cross/velostra" "${arguments[@]}" | sed 's/, "wall_seconds": [^}]*//')
  echo "aarch64: $on_arm"
  if [ "$on_x86" != "$on_arm" ]; then
    echo "check-arm64: level $level, car $car, seed $seed went otherwise on x86-64: $on_x86"
    exit 1
  fi
done

step "a match recorded on x86-64, replayed under qemu-user"
recording=$cross/x86-64-level1.replay
build/velostra --headless --autopilot --level 1 --car 2 --seed 3 --record "$recording" >/dev/null
frames=$(grep -c '^frame ' "$recording")
replayed=$($emulator "$cross/velostra" --replay "$recording" --headless) || { echo "$replayed"; exit 1; }
echo "$replayed"
echo "replay $recording" >"$cross/replay.sim"
$emulator "$cross/velostra-sim" "$cross/replay.sim" >/dev/null || { echo "check-arm64: the runner's replay went otherwise"; exit 1; }
case "$replayed" in
  *": $frames frames, the same state after each, "*) ;;
  *) echo "check-arm64: the replay did not play all $frames frames the same"; exit 1 ;;
esac

step "done"
echo "replay hashes match"
