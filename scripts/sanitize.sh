#!/usr/bin/env bash
# Installs what is missing, builds with clang's AddressSanitizer and UBSan (the debug preset: any
# report ends the test that made it, and so fails the run), and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug "$@"
