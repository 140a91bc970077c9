# The language a run speaks: the desktop's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), else English;
# a choice stored before goes over the desktop's, and --language over both and is stored.
# Seen on the privacy notice of a first run, shot headless: the same text gives the same picture.
source "$(dirname "$0")/lib.sh"
shot() { # shot NAME SETTINGS [ARGS...]: the notice, under the environment the caller set
  local name="$1" settings="$2"; shift 2
  "$BIN" --headless --scene mainmenu --settings "$settings" --shot 3:"$WORK/$name.png" --duration 3.1 "$@" \
    > "$WORK/out.txt" 2>&1 || { echo "shot $name failed"; cat "$WORK/out.txt"; exit 1; }
}
fresh() { rm -f "$WORK/$1.json"; echo "$WORK/$1.json"; }
same() { cmp -s "$WORK/$1.png" "$WORK/$2.png" || { echo "$1 and $2 should speak the same language"; exit 1; }; }
differ() { ! cmp -s "$WORK/$1.png" "$WORK/$2.png" || { echo "$1 and $2 should speak different languages"; exit 1; }; }
unset LANGUAGE LC_ALL LC_MESSAGES LANG
for l in en de ru; do shot "$l" "$(fresh $l)" --language "$l"; done
differ en de; differ de ru
[ "$(grep -o '"language": *[0-9]*' "$WORK/de.json" | grep -o '[0-9]*$')" = 1 ] || { echo "--language de was not stored"; cat "$WORK/de.json"; exit 1; }
shot plain "$(fresh plain)"; same plain en
LANGUAGE=ja:de LANG=ru_RU.UTF-8 shot env_language "$(fresh e1)"; same env_language de
LC_ALL=ru_RU.UTF-8 LANG=de_DE.UTF-8 shot env_lc_all "$(fresh e2)"; same env_lc_all ru
LC_MESSAGES=de_DE.UTF-8 LANG=ru_RU.UTF-8 shot env_lc_messages "$(fresh e3)"; same env_lc_messages de
LANG=ja_JP.UTF-8 shot env_unknown "$(fresh e4)"; same env_unknown en
# A stored choice over the desktop's; --language over the stored one, which it replaces.
echo '{"language": 9}' > "$WORK/s.json"
LANGUAGE=de shot stored "$WORK/s.json"; same stored ru
echo '{"language": 9}' > "$WORK/s.json"
LANGUAGE=ru shot override "$WORK/s.json" --language de; same override de
grep -q '"language": *1' "$WORK/s.json" || { echo "--language did not replace the stored choice"; cat "$WORK/s.json"; exit 1; }
# A stored value the game does not know is left to the desktop.
echo '{"language": 99}' > "$WORK/s.json"
LANGUAGE=de shot bad_stored "$WORK/s.json"; same bad_stored de
