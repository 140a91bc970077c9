#!/usr/bin/env bash
# Builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
# Every core of the machine compiles.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
bash scripts/deps.sh
cmake --preset default -DTB_BUILD_TESTS=OFF -DTB_BUILD_BENCH=OFF > /dev/null
cmake --build --preset default --target tinybakery
exec ./build/tinybakery "$@"
