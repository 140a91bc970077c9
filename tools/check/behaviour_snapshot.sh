#!/usr/bin/env bash
# Writes everything the game does headless into one folder, so two builds can be compared with
# `diff -r`: the trace of every replay script, the --autoplay output of every dish and level, a
# touch storm, a deletion sweep and --check-scenes. A change meant to keep behaviour must leave
# the folder byte-identical.
# Usage: tools/check/behaviour_snapshot.sh BINARY OUT_DIR [REPO]
set -uo pipefail
bin="$(realpath "$1")"; out="$2"
root="$(cd "${3:-$(dirname "$0")/../..}" && pwd)"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
mkdir -p "$out/work"
run() { # NAME COMMAND...: stdout, stderr and the exit status of one run
  local name="$1"; shift
  ( cd "$out/work" && "$@" > "$out/$name.out" 2> "$out/$name.err"; echo $? > "$out/$name.status" ) &
}
for s in "$root"/tests/replay/*.txt "$root"/tools/window/*.txt; do
  n="$(basename "$s" .txt)"
  run "trace_$n" "$bin" --headless --script "$s" --trace "$out/trace_$n.jsonl"
done
for dish in donuts cupcakes pancakes tarts; do
  for level in 1 2 3 4 5; do
    run "autoplay_${dish}_$level" "$bin" --autoplay "$dish" --level "$level" --headless
  done
done
run storm "$bin" --headless --storm 3000 --seed 7
run sweep "$bin" --headless --sweep 2
run check_scenes "$bin" --check-scenes
wait
# Shots named in scripts land in the working folder; they are not part of the comparison.
rm -rf "$out/work"
echo "snapshot in $out"
