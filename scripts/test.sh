#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole suite: unit tests on the
# simulated clock, headless replays of every dish, and the window check under Xvfb; then the
# sanitizer job (scripts/sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# Every core of the machine compiles.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
bash scripts/deps.sh --test
cmake --preset ci > /dev/null
cmake --build --preset ci
export SDL_AUDIODRIVER=dummy

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb > /dev/null; then
  for n in $(seq 140 160); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp > /dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if [ -e "/tmp/.X11-unix/X$n" ]; then export DISPLAY=":$n"; break; fi
    kill "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""
  done
fi
if [ -z "${DISPLAY:-}" ]; then
  if [ "${CI:-}" = "true" ]; then
    echo "no X server could be started: the window check is skipped" >&2
    export TB_SKIP_WINDOW=1
  else
    echo "no X server: install xvfb (scripts/deps.sh --test) to run the window check" >&2
    exit 1
  fi
fi
ctest --preset ci -j 2
# The sanitizer job (a second build, with clang): set TB_SKIP_SANITIZERS=1 to leave it out locally.
[ "${TB_SKIP_SANITIZERS:-}" = "1" ] || bash scripts/sanitize.sh
