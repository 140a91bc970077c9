#!/usr/bin/env bash
# Makes every sound of the game into assets/sounds/ (OGG Vorbis, 44.1 kHz, mono).
# Needs espeak-ng, festival with festvox-us-slt-hts and sox (with libsox-fmt-all). Safe to re-run: files
# are overwritten, byte for byte the same with Debian 12's espeak-ng, festival and sox.
set -euo pipefail
# sox's repeatable mode: fixed seeds for noise and dither and a fixed Ogg stream serial.
export SOX_OPTS="-R"

here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../assets/sounds"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

R=(-r 44100 -c 1)          # output format
OGG=(-C 4)                 # vorbis quality

# ---------------------------------------------------------------- voice
# Every line of each table in tools/assets/voice/ (LANG.txt: the voice on its first line, then
# clip<TAB>words) becomes sounds/voice/LANG/clip.ogg. Festival's HTS voice is by far the
# clearest where Debian has one (English); espeak-ng's higher female variant elsewhere.
# Levels: the voice peaks at -8 dBFS; effects and the music are set by loudness (RMS) so a parent
# sets one volume for all, with the peaks kept low enough that a cheer over a coin, a count and
# the music still stays under full scale.
VOICE_PEAK=-8
EFFECT_RMS=-24      # effects and loops
EFFECT_PEAK=-9      # no effect peaks above this
MUSIC_RMS=-21       # the game plays it at half volume, 6 dB under this
clean() { # clean IN.wav OUT.ogg: the silences trimmed to a short lead, every voice as loud
    # A trim at 1 % took the soft first consonants ("just" heard as "that's") and the tone
    # shaping blurred them too: a recogniser understood fewer clips with either.
    sox "$1" "${R[@]}" "$tmp/say2.wav" \
        silence 1 0.02 0.2% reverse silence 1 0.02 0.2% reverse pad 0.05 0.05 norm "$VOICE_PEAK"
    # a few milliseconds of fade so the clip never clicks
    sox "$tmp/say2.wav" "${OGG[@]}" "$2" fade q 0.01 0 0.04
}
say() { # say ENGINE VOICE OUT.ogg "words" SPEED PITCH
    local engine="$1" voice="$2" f="$3" words="$4" speed="$5" pitch="$6"
    case "$engine" in
    festival) printf '%s\n' "$words" > "$tmp/say.txt"
              text2wave -eval "(voice_$voice)" -o "$tmp/say.wav" "$tmp/say.txt" ;;
    espeak-ng) espeak-ng -v "$voice" -s "$speed" -p "$pitch" -w "$tmp/say.wav" "$words" ;;
    *) echo "unknown voice engine $engine" >&2; exit 1 ;;
    esac
    clean "$tmp/say.wav" "$f"
}
for table in "$here"/voice/*.txt; do
    lang="$(basename "$table" .txt)"
    read -r _ _ engine voice < "$table"
    dir="$out/voice/$lang"
    rm -rf "$dir"
    mkdir -p "$dir"
    tail -n +2 "$table" | while IFS=$'\t' read -r clip words; do
        case "$clip" in
        welcome*) speed=130 pitch=60 ;;
        win) speed=135 pitch=64 ;;   # the winning page: a longer cheer than a step's
        *) speed=135 pitch=62 ;;
        esac
        say "$engine" "$voice" "$dir/$clip.ogg" "$words" "$speed" "$pitch"
    done
done

# ---------------------------------------------------------------- effects
syn() { sox -n "${R[@]}" "$@"; }
# level IN OUT [RMS]: the clip at that loudness, its peak at most EFFECT_PEAK
level() {
    local in="$1" outf="$2" rms="${3:-$EFFECT_RMS}" g
    g=$(sox "$in" -n stats 2>&1 | awk -v t="$rms" -v cap="$EFFECT_PEAK" '
        /^Pk lev dB/ {pk = $4} /^RMS lev dB/ {r = $4}
        END {g = t - r; if (pk + g > cap) g = cap - pk; printf "%.2f", g}')
    sox "$in" "${OGG[@]}" "$outf" gain "$g"
}

# touch: soft pop (quick falling sine)
syn "$tmp/a.wav" synth 0.09 sine 880:330 fade q 0.004 0.09 0.07
syn "$tmp/b.wav" synth 0.09 sine 1760:660 fade q 0.004 0.09 0.08 vol 0.25
sox -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/e.wav"; level "$tmp/e.wav" "$out/touch.ogg"

# leave: release blip (short rising sine)
syn "$tmp/a.wav" synth 0.08 sine 520:1040 fade q 0.004 0.08 0.05
level "$tmp/a.wav" "$out/leave.ogg"

# tap: button tap (very short woody tick)
syn "$tmp/a.wav" synth 0.05 sine 1400:700 fade q 0.002 0.05 0.045
syn "$tmp/b.wav" synth 0.02 pinknoise fade q 0.001 0.02 0.018 vol 0.3
sox -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/e.wav"; level "$tmp/e.wav" "$out/tap.ogg"

# notnow: a soft low double boop for what cannot be used yet
syn "$tmp/a.wav" synth 0.09 sine 330:300 fade q 0.01 0.09 0.06
syn "$tmp/b.wav" synth 0.12 sine 262:230 fade q 0.01 0.12 0.09 pad 0.11
sox -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/e.wav" lowpass 1500; level "$tmp/e.wav" "$out/notnow.ogg"

# munch: two soft crunchy bites
syn "$tmp/a.wav" synth 0.11 brownnoise lowpass 1600 highpass 150 tremolo 38 90 fade q 0.005 0.11 0.07
syn "$tmp/b.wav" synth 0.07 sine 180:110 fade q 0.003 0.07 0.05 vol 0.6
sox -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/bite.wav"
syn "$tmp/gap.wav" trim 0 0.12
sox "$tmp/bite.wav" "$tmp/gap.wav" "$tmp/bite.wav" "$tmp/e.wav"; level "$tmp/e.wav" "$out/munch.ogg"

# count: a tiny bright tick for each coin counted up
syn "$tmp/a.wav" synth 0.05 sine 2637 fade q 0.002 0.05 0.045
level "$tmp/a.wav" "$out/count.ogg"

# pour_flour: soft dry noise, constant level so it loops (2.8 s)
syn "$tmp/a.wav" synth 2.8 pinknoise lowpass 1800 highpass 200 tremolo 2.5 20
sox "$tmp/a.wav" "$tmp/e.wav" fade q 0.01 2.8 0.01; level "$tmp/e.wav" "$out/pour_flour.ogg"

# pour_water: a bed of trickle noise plus many little rising bubble blips (2.8 s)
syn "$tmp/bed.wav" synth 2.8 brownnoise highpass 300 lowpass 2500 tremolo 7 40 vol 0.5
bubbles=()
n=0
# deterministic pseudo-random bubble positions and pitches
for t in 0.02 0.17 0.29 0.41 0.55 0.63 0.78 0.92 1.01 1.16 1.27 1.40 1.52 1.61 1.75 1.88 1.97 2.10 2.24 2.33 2.47 2.58 2.66; do
    f0=$(( 300 + (n * 137) % 420 ))
    f1=$(( f0 * 2 + (n * 53) % 200 ))
    len=$(awk -v n="$n" 'BEGIN{printf "%.3f", 0.04 + (n%4)*0.012}')
    syn "$tmp/bub$n.wav" synth "$len" sine "$f0:$f1" fade q 0.003 "$len" "$(awk -v l="$len" 'BEGIN{print l*0.7}')" vol 0.6 pad "$t"
    bubbles+=("$tmp/bub$n.wav")
    n=$((n + 1))
done
sox -m "$tmp/bed.wav" "${bubbles[@]}" "$tmp/water.wav" trim 0 2.8
sox "$tmp/water.wav" "$tmp/e.wav" fade q 0.01 2.8 0.01; level "$tmp/e.wav" "$out/pour_water.ogg"

# salt: shaker rattle, two shakes per 0.7 s (2.8 s)
syn "$tmp/s1.wav" synth 0.16 whitenoise vol 0.5 highpass 4000 fade q 0.01 0.16 0.12 vol 0.9
syn "$tmp/s2.wav" synth 0.12 whitenoise vol 0.5 highpass 5000 fade q 0.01 0.12 0.10 vol 0.6
syn "$tmp/gap1.wav" trim 0 0.19
syn "$tmp/gap2.wav" trim 0 0.23
sox "$tmp/s1.wav" "$tmp/gap1.wav" "$tmp/s2.wav" "$tmp/gap2.wav" "$tmp/shake.wav"
sox "$tmp/shake.wav" "$tmp/salt.wav" repeat 3 trim 0 2.8
level "$tmp/salt.wav" "$out/salt.ogg"

# egg_crack: three fast crackles and a low knock
syn "$tmp/k.wav" synth 0.06 sine 220:90 fade q 0.002 0.06 0.05
syn "$tmp/c1.wav" synth 0.025 whitenoise bandpass 2500 1200h fade q 0.001 0.025 0.02
syn "$tmp/c2.wav" synth 0.03 whitenoise bandpass 3200 1500h fade q 0.001 0.03 0.025 pad 0.045
syn "$tmp/c3.wav" synth 0.04 whitenoise bandpass 1800 900h fade q 0.001 0.04 0.035 pad 0.09
sox -m "$tmp/k.wav" "$tmp/c1.wav" "$tmp/c2.wav" "$tmp/c3.wav" "$tmp/e.wav"; level "$tmp/e.wav" "$out/egg_crack.ogg"

# mixer: motor hum, 2 s, whole cycles of every component so it loops smoothly
syn "$tmp/m1.wav" synth 2 sawtooth 110 lowpass 700 vol 0.5
syn "$tmp/m2.wav" synth 2 sine 220 vol 0.3
syn "$tmp/m3.wav" synth 2 pinknoise lowpass 900 vol 0.15
sox -m "$tmp/m1.wav" "$tmp/m2.wav" "$tmp/m3.wav" "$tmp/mix.wav" tremolo 8 25
level "$tmp/mix.wav" "$out/mixer.ogg"

# oven_tick: a clock tick
syn "$tmp/a.wav" synth 0.035 square 2600 vol 0.4 fade q 0.001 0.035 0.03 lowpass 5000
syn "$tmp/b.wav" synth 0.03 sine 1300 fade q 0.001 0.03 0.028
sox -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/e.wav"; level "$tmp/e.wav" "$out/oven_tick.ogg"

# coin: bright two-note ding
syn "$tmp/d1.wav" synth 0.09 sine 1975.5 sine 3951 fade q 0.002 0.09 0.02
syn "$tmp/d2.wav" synth 0.5 sine 2637 fade q 0.002 0.5 0.48
syn "$tmp/d3.wav" synth 0.5 sine 5274 fade q 0.002 0.5 0.45 vol 0.2
sox -m "$tmp/d2.wav" "$tmp/d3.wav" "$tmp/d23.wav"
sox "$tmp/d1.wav" "$tmp/d23.wav" "$tmp/e.wav"; level "$tmp/e.wav" "$out/coin.ogg"

# popup: soft whoosh then a pop
syn "$tmp/w.wav" synth 0.22 pinknoise lowpass 2500 highpass 400 fade q 0.12 0.22 0.08 vol 0.7
syn "$tmp/p.wav" synth 0.1 sine 300:900 fade q 0.003 0.1 0.07
sox "$tmp/w.wav" "$tmp/p.wav" "$tmp/e.wav"; level "$tmp/e.wav" "$out/popup.ogg"

# sizzle: frying, a bed of hiss with crackles, constant level so it loops (2 s)
syn "$tmp/bed.wav" synth 2 whitenoise vol 0.3 highpass 2500 lowpass 9000 tremolo 13 30
pops=()
n=0
for t in 0.03 0.11 0.26 0.34 0.47 0.58 0.71 0.79 0.93 1.05 1.18 1.24 1.39 1.52 1.61 1.77 1.86; do
    len=$(awk -v n="$n" 'BEGIN{printf "%.3f", 0.008 + (n%3)*0.006}')
    syn "$tmp/pop$n.wav" synth "$len" whitenoise bandpass $(( 1800 + (n * 431) % 2600 )) 900h fade q 0.001 "$len" 0.004 pad "$t"
    pops+=("$tmp/pop$n.wav")
    n=$((n + 1))
done
sox -m "$tmp/bed.wav" "${pops[@]}" "$tmp/fry.wav" trim 0 2
sox "$tmp/fry.wav" "$tmp/e.wav" fade q 0.01 2 0.01; level "$tmp/e.wav" "$out/sizzle.ogg"

# Answers to touches for fun (a decoration, a busy station): short, friendly, never a step's sound.
# boing: a springy wobble
syn "$tmp/a.wav" synth 0.28 sine 260:520 tremolo 18 60 fade q 0.005 0.28 0.18
level "$tmp/a.wav" "$out/boing.ogg"
# bubbles: three little rising blips
syn "$tmp/b1.wav" synth 0.05 sine 500:1100 fade q 0.003 0.05 0.035
syn "$tmp/b2.wav" synth 0.05 sine 650:1400 fade q 0.003 0.05 0.035 pad 0.07
syn "$tmp/b3.wav" synth 0.06 sine 420:1000 fade q 0.003 0.06 0.04 pad 0.15
sox -m "$tmp/b1.wav" "$tmp/b2.wav" "$tmp/b3.wav" "$tmp/e.wav"; level "$tmp/e.wav" "$out/bubbles.ogg"
# twinkle: a bright falling arpeggio
syn "$tmp/t1.wav" synth 0.2 sine 2093 fade q 0.002 0.2 0.18
syn "$tmp/t2.wav" synth 0.2 sine 1760 fade q 0.002 0.2 0.18 pad 0.06
syn "$tmp/t3.wav" synth 0.25 sine 1568 fade q 0.002 0.25 0.22 pad 0.12
sox -m "$tmp/t1.wav" "$tmp/t2.wav" "$tmp/t3.wav" "$tmp/e.wav"; level "$tmp/e.wav" "$out/twinkle.ogg"
# crackle: a short burst of louder sizzle
syn "$tmp/a.wav" synth 0.25 whitenoise vol 0.5 highpass 2000 lowpass 8000 tremolo 31 80 fade q 0.005 0.25 0.15
level "$tmp/a.wav" "$out/crackle.ogg"

# ---------------------------------------------------------------- music
# A gentle tune in C major, 96 beats per minute, 8 bars = 20 s, loops seamlessly:
# music-box melody (pluck + soft sine overtone), warm sine bass, quiet chords.
beat=0.625
note() { # note OUT NAME BEATS KIND
    local f="$1" name="$2" beats="$3" kind="$4"
    local d; d=$(awk -v b="$beats" -v s="$beat" 'BEGIN{printf "%.4f", b*s}')
    if [ "$name" = "r" ]; then syn "$f" trim 0 "$d"; return; fi
    case "$kind" in
    mel) syn "$tmp/n1.wav" synth "$d" pluck "$name" fade q 0.005 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.6}')"
         syn "$tmp/n2.wav" synth "$d" sine "$name" fade q 0.01 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.9}')" vol 0.35
         sox -m "$tmp/n1.wav" "$tmp/n2.wav" "$f" ;;
    bass) syn "$f" synth "$d" sine "$name" fade q 0.02 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.3}')" vol 0.8 ;;
    pad) syn "$f" synth "$d" triangle "$name" fade q 0.08 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.15}')" vol 0.25 ;;
    esac
}
track() { # track OUT KIND "NOTE:BEATS ..."
    local outf="$1" kind="$2" i=0 parts=()
    for nb in $3; do
        note "$tmp/t_${kind}_$i.wav" "${nb%%:*}" "${nb##*:}" "$kind"
        parts+=("$tmp/t_${kind}_$i.wav")
        i=$((i + 1))
    done
    sox "${parts[@]}" "$outf"
}
melody="E5:1 G5:1 C6:1 G5:1  A5:1 G5:0.5 E5:0.5 G5:2 \
        F5:1 A5:1 C6:1 A5:1  G5:1.5 F5:0.5 E5:1 D5:1 \
        E5:1 G5:1 C6:1 D6:1  E6:1 D6:0.5 C6:0.5 A5:2 \
        F5:1 A5:1 G5:1 B4:1  C5:2 G4:1 B4:1"
bass="C3:2 G3:2  A2:2 E3:2  F2:2 C3:2  G2:2 B2:2 \
      C3:2 G3:2  A2:2 E3:2  F2:2 G2:2  C3:2 G2:2.5"
pad="E4:4 C4:4 A3:4 B3:4 G4:4 E4:4 F4:2 D4:2 E4:4.5"
track "$tmp/mel.wav" mel "$melody"
track "$tmp/bass.wav" bass "$bass"
track "$tmp/pad.wav" pad "$pad"
# No silent bar at the end: the last notes and the reverb ring past 20 s, and what rings past is
# folded back onto the start, so the loop joins with no gap and no click.
sox -m -v 0.45 "$tmp/mel.wav" -v 0.3 "$tmp/bass.wav" -v 0.35 "$tmp/pad.wav" "$tmp/long.wav" \
    lowpass 5000 reverb 30 50 60 pad 0 2
sox "$tmp/long.wav" "$tmp/body.wav" trim 0 20
sox "$tmp/long.wav" "$tmp/tail.wav" trim 20
sox -m "$tmp/body.wav" "$tmp/tail.wav" "$tmp/music.wav" trim 0 20
level "$tmp/music.wav" "$out/music.ogg" "$MUSIC_RMS"

echo "sounds written to $out"
