# Every scene file builds and every script finds the names it needs.
source "$(dirname "$0")/lib.sh"
"$BIN" --check-scenes
