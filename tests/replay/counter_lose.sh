# Wrong glaze: losing page, no coin, no next customer; trying again keeps the progress.
source "$(dirname "$0")/lib.sh"
play counter_lose.txt
expect_trace '"ev":"log","text":"Camparing Value111"'
expect_trace '"ev":"dump".*"name":"LossingPage".*"scale":\[1\.0,1\.0,0\.0\]'
expect_trace '"ev":"dump","active":true,"alpha":0\.0.*"button":false.*"name":"coin1"'
expect_trace '"ev":"dump".*"name":"WinningPage".*"scale":\[0\.0,0\.0,0\.0\]'
if grep -q '"ev":"sound","name":"coinsound"' "$WORK/trace.jsonl"; then echo "a coin after a wrong glaze"; exit 1; fi
if grep -q '"ev":"setting","key":"level4","value":3' "$WORK/trace.jsonl"; then echo "a lost level advanced"; exit 1; fi
