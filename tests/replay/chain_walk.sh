# Every dish's chain end to end; a second run with the same settings file sees the progress.
source "$(dirname "$0")/lib.sh"
play chain_walk.txt --settings "$WORK/settings.json"
expect_trace '"ev":"scene","name":"counter1"'
expect_trace '"ev":"log","text":"Load level :scene10"'
expect_trace '"ev":"setting","key":"level2","value":3'
play chain_second_run.txt --settings "$WORK/settings.json"
expect_trace '"ev":"button","enabled":true,"name":"Level2"'
