#!/usr/bin/env bash
# Installs what scripts/check-arm64.sh needs beside scripts/install-deps.sh: Debian's cross toolchain
# for aarch64, qemu-user, the :arm64 (multiarch) libraries the game links, and Bullet's Debian source
# (built there for aarch64 without fused multiply-adds). Skips what is present.
set -euo pipefail

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
changed=false

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
  changed=true
fi
sources=/etc/apt/sources.list.d/velostra-debian-sources.sources
if ! grep -rqs "^Types:.*deb-src" /etc/apt/sources.list.d/ && ! grep -qs "^deb-src" /etc/apt/sources.list; then
  $sudo tee "$sources" >/dev/null <<'SOURCES'
# Debian's sources, for scripts/check-arm64.sh to build Bullet for aarch64 without fused multiply-adds.
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  changed=true
fi

packages=(
  g++-aarch64-linux-gnu qemu-user-static dpkg-dev
  libzip-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
  libsdl2-dev:arm64 libepoxy-dev:arm64 libfreetype-dev:arm64 libfontconfig-dev:arm64 libpng-dev:arm64
  libopenal-dev:arm64
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ] || $changed; then
  $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # The :arm64 libraries come in the same versions as their amd64 twins, which may be upgraded.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
