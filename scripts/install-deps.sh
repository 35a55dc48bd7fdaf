#!/usr/bin/env bash
# Installs the Debian packages Velostra builds and runs with; skips what is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libbullet-dev libcli11-dev libzip-dev
  libsdl2-dev libepoxy-dev libfreetype-dev libfontconfig-dev libpng-dev libopenal-dev
  fonts-wqy-microhei python3 python3-fonttools xvfb xauth
  python3  # scripts/check-include-layers.py, run by the tests
  clang libclang-rt-14-dev llvm
  default-jdk-headless  # the Java host (`velostra --host java`); the game builds without it too
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
