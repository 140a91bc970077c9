# Input from someone else (a script passed around, odd paths and files on the command line) is
# refused at once with a message and a failing exit, and nothing outside the run's own files is
# written: no hang, no abort, no silent success.
source "$(dirname "$0")/lib.sh"
cd "$WORK"
mkdir shots shots/sub elsewhere
echo "a grown-up's file" > victim
ln -s ../victim shots/link.png
ln -s ../elsewhere shots/linked
echo "not a picture" > shots/photo.png
printf '\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR' > shots/other.png  # a PNG the game did not write
mkfifo fifo
truncate -s 17M big.txt
ln -s victim trace_link.jsonl
ln -s victim shot_link.png
ln -s victim record_link.txt
# script NAME LINE: a script that loads a scene, then runs LINE.
script() { printf 'scene selection\nwait 0.1\n%s\n' "$2" > "$1.txt"; }
script abs "shot $WORK/victim.png"
script up "shot ../escaped.png"
script up_inside "shot sub/../../escaped.png"
script not_png "shot victim"
script link "shot link.png"
script through_link "shot linked/x.png"
script foreign "shot photo.png"
script other_png "shot other.png"
script no_folder "shot nosuch/x.png"
script pipe "shot fifo.png"
mkfifo shots/fifo.png
script good "shot sub/ok.png"

# What | words the message holds | arguments (after --headless, in $WORK)
cases=(
  "shot at an absolute path|relative name|--script abs.txt --shots-dir shots"
  "shot out through ..|leaves it|--script up.txt --shots-dir shots"
  "shot out through a folder and ..|leaves it|--script up_inside.txt --shots-dir shots"
  "shot not named .png|NAME.png|--script not_png.txt --shots-dir shots"
  "shot over a symlink|symbolic link|--script link.txt --shots-dir shots"
  "shot through a linked folder|symbolic link|--script through_link.txt --shots-dir shots"
  "shot over a file that is no PNG|not a picture the game wrote|--script foreign.txt --shots-dir shots"
  "shot over a PNG the game did not write|not a picture the game wrote|--script other_png.txt --shots-dir shots"
  "shot in a missing folder|does not exist|--script no_folder.txt --shots-dir shots"
  "shot over a FIFO|not a regular file|--script pipe.txt --shots-dir shots"
  "shots dir that is no folder|not a folder|--script good.txt --shots-dir victim"
  "script from /dev/zero|not a regular file|--script /dev/zero"
  "script from a FIFO|not a regular file|--script fifo"
  "script past the size bound|larger than|--script big.txt"
  "script that is a folder|not a regular file|--script shots"
  "trace on a full disk|No space left on device|--scene selection1 --duration 0.1 --trace /dev/full"
  "shot on a full disk|No space left on device|--scene selection1 --shot 0.1:/dev/full"
  "trace over a symlink|symbolic link|--scene selection1 --duration 0.1 --trace trace_link.jsonl"
  "shot over a symlink|symbolic link|--scene selection1 --shot 0.1:shot_link.png"
  "value with letters after the number|NAME=N|--scene selection1 --duration 0.1 --value levelcount=5abc"
  "value with a fraction|NAME=N|--scene selection1 --duration 0.1 --value levelcount=4.5"
  "value past 32 bits|NAME=N|--scene selection1 --duration 0.1 --value levelcount=99999999999"
  "value without a number|NAME=N|--scene selection1 --duration 0.1 --value levelcount="
  "value without a name|NAME=N|--scene selection1 --duration 0.1 --value =4"
)
for row in "${cases[@]}"; do
  IFS='|' read -r what words args <<< "$row"
  rm -f run.jsonl
  set +e
  # shellcheck disable=SC2086  # the arguments are words of the table
  timeout 10 "$BIN" --headless $args $([[ $args == *--trace* ]] || echo --trace run.jsonl) > out.txt 2>&1
  rc=$?
  set -e
  if [ "$rc" -eq 0 ] || [ "$rc" -eq 124 ] || [ "$rc" -ge 128 ]; then echo "$what: exit $rc"; cat out.txt; exit 1; fi
  grep -q -- "$words" out.txt || { echo "$what: the message does not say \"$words\":"; cat out.txt; exit 1; }
  # A script is refused whole: not even its first scene loads.
  if [[ $args == --script* ]] && grep -q '"ev":"scene"' run.jsonl 2>/dev/null; then echo "$what: the script ran"; exit 1; fi
done
# --record writes from the window; it is refused before the window opens.
set +e
timeout 10 "$BIN" --record record_link.txt --settings "$WORK/s.json" > out.txt 2>&1
rc=$?
set -e
[ "$rc" = 2 ] && grep -q "symbolic link" out.txt || { echo "--record over a symlink: exit $rc"; cat out.txt; exit 1; }
[ "$(cat victim)" = "a grown-up's file" ] || { echo "the file outside the shots folder was written"; exit 1; }
[ "$(cat shots/photo.png)" = "not a picture" ] || { echo "a file the game did not write was replaced"; exit 1; }
[ ! -e escaped.png ] && [ ! -e elsewhere/x.png ] || { echo "a shot left the shots folder"; exit 1; }

# What the rules let through: below the shots folder, and again over the game's own picture.
for _ in 1 2; do
  "$BIN" --headless --script good.txt --shots-dir shots > out.txt 2>&1 || { echo "a shot below the shots folder failed:"; cat out.txt; exit 1; }
done
[ -s shots/sub/ok.png ] || { echo "no shot written"; exit 1; }
# Without --shots-dir, the folder the run starts in.
(cd shots && "$BIN" --headless --script ../good.txt > ../out.txt 2>&1) || { cat out.txt; exit 1; }
"$BIN" --headless --scene selection1 --duration 0.1 --value levelcount=+4 --value ChractersAppers=-1
