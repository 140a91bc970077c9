#!/usr/bin/env bash
# How well a speech recogniser understands the spoken clips, unprompted: for each voice table
# (tools/assets/voice/LANG.txt) whose language has a pocketsphinx model installed, decodes every
# clip of assets/sounds/voice/LANG/ with the model's general language model and counts the clips
# whose words come back exactly. voice_recognition.sh SOURCE_DIR [MIN_SHARE]: fails when fewer
# than MIN_SHARE (default 0.5) of a language's clips are understood; 77 when no model is there.
set -euo pipefail
src="$(cd "$1" && pwd)"
min="${2:-0.5}"
models=/usr/share/pocketsphinx/model
command -v pocketsphinx_continuous > /dev/null || { echo "no pocketsphinx: nothing measured"; exit 77; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
words() { tr '[:upper:]' '[:lower:]' | sed "s/[^[:alnum:]' ]/ /g" | tr -s ' ' | sed 's/^ //; s/ $//'; }
measured=0 status=0
for table in "$src"/tools/assets/voice/*.txt; do
    lang="$(basename "$table" .txt)"
    case "$lang" in en) model=en-us ;; *) model="$lang" ;; esac
    [ -d "$models/$model/$model" ] || continue
    measured=1 total=0 heard=0
    while IFS=$'\t' read -r clip phrase; do
        # Heard after a moment of quiet, as in the game: the recogniser needs it to find the speech.
        sox "$src/assets/sounds/voice/$lang/$clip.ogg" -r 16000 -c 1 -b 16 "$tmp/clip.wav" pad 0.5 0.5
        got="$(pocketsphinx_continuous -infile "$tmp/clip.wav" -hmm "$models/$model/$model" \
            -lm "$models/$model/$model.lm.bin" -dict "$models/$model/cmudict-$model.dict" 2> /dev/null | words | tr '\n' ' ' | sed 's/ $//')"
        want="$(printf '%s' "$phrase" | words)"
        total=$((total + 1))
        if [ "$got" = "$want" ]; then heard=$((heard + 1)); mark=ok; else mark=--; fi
        printf '%s %-8s %-8s %-40s heard: %s\n' "$mark" "$lang" "$clip" "$want" "$got"
    done < <(tail -n +2 "$table")
    echo "$lang: $heard of $total clips understood unprompted"
    if ! awk -v h="$heard" -v t="$total" -v m="$min" 'BEGIN { exit !(h >= m * t) }'; then status=1; fi
done
[ "$measured" = 1 ] || { echo "no recogniser model for any voice table"; exit 77; }
exit "$status"
