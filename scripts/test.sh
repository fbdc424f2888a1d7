#!/usr/bin/env bash
# Builds everything and runs every test (engine, files, windows, CLI) through CTest.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/deps.sh"
bash "$here/build.sh"
cd "$here/../build"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
