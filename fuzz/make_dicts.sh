#!/usr/bin/env bash
# Writes libFuzzer dictionaries into OUTDIR from the real files: every name the scenes use (keys,
# object and script names, fields) for the scene target, with JSON's own words; the replay
# commands and those names for the replay target; the progress keys and edge numbers for the
# settings target. Mutations then splice whole words in.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$1"
mkdir -p "$out"
names=$(grep -ohE '"[A-Za-z_][A-Za-z0-9_.-]{0,40}"' scenes/*.json | sort -u)
{
  for w in true false null '{' '}' '[' ']' ':' ',' '1e400' '-0' '2147483648' '9223372036854775808' '1e30'; do
    printf '"%s"\n' "$w"
  done
  # With their quotes, as keys and string values appear in the file.
  printf '%s\n' "$names" | sed 's/"/\\"/g; s/.*/"&"/'
} > "$out/scene_loader.dict"
{
  for w in scene set setting network seed wait until tap press move release drag back call dump inspect shot \
           expect quit log on off value; do
    printf '"%s "\n' "$w"
  done
  printf '%s\n' "$names" | sed 's/"//g; s/.*/"&"/'
} > "$out/replay_parser.dict"
{
  for k in level1 level2 level3 level4; do printf '"\\"%s\\""\n' "$k"; done
  for w in '{' '}' ':' ',' '-5' '2147483647' '-2147483648' '2147483648' '1e400' '0.5' '"4"' 'null' '[]'; do
    printf '"%s"\n' "${w//\"/\\\"}"
  done
} > "$out/settings.dict"
