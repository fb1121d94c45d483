#!/usr/bin/env bash
# Command 1: set this machine up, build the game and start it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DWRAITHLY_TESTS=OFF -DWRAITHLY_BENCH=OFF > /dev/null
cmake --build build -j "$(nproc)"
# The game looks for its controller layout in the working directory.
cd build
exec ./wraithly "$@"
