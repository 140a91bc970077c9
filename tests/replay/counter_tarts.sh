# Tarts: right glaze at level 1 wins and opens level 2; level 3 starts with order 3.
source "$(dirname "$0")/lib.sh"
play counter_tarts.txt
expect_trace '"ev":"clip","name":"welcome_counter"'
expect_trace '"ev":"log","text":"Camparing Value111"'
expect_trace '"ev":"sound","name":"coinsound","op":"play"'
expect_trace '"ev":"setting","key":"level4","value":2'
expect_trace '"ev":"dump".*"name":"order".*"sprite":"item431"'
expect_trace '"ev":"log","text":"Camparing Value333"'
expect_trace '"ev":"dump".*"button":true.*"name":"order4"'
