#!/usr/bin/env bash
# The sanitizer job: the core, tests and game built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer; the unit tests, the replays, the autoplay of every level, the
# touch storm and the deletion sweep run on it; then each fuzz target gets a short run from
# the real files and every kept crash input.
set -euo pipefail
cd "$(dirname "$0")/.."
# Every core of the machine compiles.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
FUZZ_SECONDS="${TB_FUZZ_SECONDS:-15}"
cmake --preset asan > /dev/null
cmake --build --preset asan --target tb_tests tb_app_tests tinybakery fuzz_scene_loader fuzz_settings fuzz_replay_parser
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitize/lsan.supp"
# The window checks draw through the system's GL drivers, which we do not sanitize; the
# install check needs the whole build (icons), which this one leaves out.
ctest --preset asan -j 2 -E "window|^replay_install$"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$PWD"
fuzz() {  # fuzz TARGET SEEDS...: every kept crash input first, then a short run from the seeds
  local t="$1"; shift
  local bin="$root/build-asan/fuzz_$t" kept
  kept=$(find "fuzz/regressions/$t" -type f | sort)
  if [ -n "$kept" ]; then
    # shellcheck disable=SC2086
    "$bin" $kept > "$work/$t.kept.txt" 2>&1 || { cat "$work/$t.kept.txt"; exit 1; }
  fi
  mkdir -p "$work/$t"
  (cd "$work" && "$bin" "$work/$t" "$@" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$work/crash-$t-" > "$work/$t.txt" 2>&1) \
    || { tail -40 "$work/$t.txt"; echo "fuzz_$t found a crash: keep the input in fuzz/regressions/$t/"; exit 1; }
  echo "fuzz_$t: $(grep -Eo 'Done [0-9]+ runs' "$work/$t.txt" | tail -1) in $FUZZ_SECONDS s; $(echo "$kept" | grep -c . || true) kept inputs"
}
# Whole scenes as seeds (the counter's is 96 KB); settings files are small (64 KB at most).
bash fuzz/make_dicts.sh "$work/dicts"
fuzz scene_loader "$PWD/scenes" -max_len=131072 -dict="$work/dicts/scene_loader.dict"
fuzz settings "$PWD/fuzz/seeds/settings" -max_len=65536 -dict="$work/dicts/settings.dict"
fuzz replay_parser "$PWD/tests/replay" -max_len=65536 -dict="$work/dicts/replay_parser.dict"
