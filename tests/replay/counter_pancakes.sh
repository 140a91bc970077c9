# Pancakes: right glaze at level 1 wins and opens level 2; level 3 starts with order 3.
source "$(dirname "$0")/lib.sh"
play counter_pancakes.txt
expect_trace '"ev":"clip","name":"welcome_counter"'
expect_trace '"ev":"log","text":"Camparing Value110"'
expect_trace '"ev":"sound","name":"coinsound","op":"play"'
expect_trace '"ev":"setting","key":"level3","value":2'
expect_trace '"ev":"dump".*"name":"order".*"sprite":"item330"'
expect_trace '"ev":"log","text":"Camparing Value330"'
expect_trace '"ev":"dump".*"button":true.*"name":"order3"'
