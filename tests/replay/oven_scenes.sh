# Both oven scenes (donuts, cupcakes) from their loading curtain to the counter, with no warning.
source "$(dirname "$0")/lib.sh"
T="$WORK/trace.jsonl"
for s in scene3 scene5; do
  play $s.txt
  [ $s = scene5 ] && expect_trace '"ev":"log","text":"Ebnter"'
  expect_trace '"ev":"scene","name":"counter1"'
  expect_trace '"ev":"log","text":"count in 1 1"'
  expect_trace '"ev":"log","text":"count in 2 2"'
  expect_trace '"ev":"ads".*"op":"ShowInterstitial"'
  expect_trace '"ev":"sound","name":"clocksound","op":"play"'
  expect_trace '"ev":"sound","name":"clocksound","op":"stop"'
  # both portions poured, baked to just above 1, the door open after OFF, Next in
  expect_trace '"ev":"dump".*"name":"unbaked1".*"scale":\[1(\.0)?,1(\.0)?'
  expect_trace '"ev":"dump".*"name":"unbaked2".*"scale":\[1(\.0)?,1(\.0)?'
  expect_trace '"ev":"dump".*"alpha":1\.0000001.*"name":"unbaked4"'
  expect_trace '"ev":"dump".*"name":"close".*"rotation":\[-100'
  expect_trace '"ev":"dump".*"local":\[3\.9'
  ! grep -q '"ev":"warning"' "$T" || { echo "$s warnings:"; grep '"ev":"warning"' "$T"; exit 1; }
done
