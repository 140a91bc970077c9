#!/usr/bin/env bash
# The browser version in a real browser: builds it (bash scripts/web.sh --build-only), then
# drives Debian's chromium through playwright-core (web_test.js). Skipped, with the reason,
# without chromium or node, or with TB_SKIP_WEB=1. TB_WEB_SHOTS=DIR also saves its screenshots.
set -euo pipefail
src=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
skip() { echo "SKIP: $*"; exit 77; }
[ "${TB_SKIP_WEB:-}" = 1 ] && skip "TB_SKIP_WEB=1"
command -v chromium > /dev/null || skip "no chromium on the PATH (Debian's package: chromium)"
command -v node > /dev/null && command -v npm > /dev/null || skip "no node and npm on the PATH"

bash "$src/scripts/web.sh" --build-only > "${TMPDIR:-/tmp}/tb_web_build.log" 2>&1 ||
  { tail -40 "${TMPDIR:-/tmp}/tb_web_build.log"; exit 1; }
# playwright-core only: it drives the browser it is given and never fetches one of its own.
node_dir=${TB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tinybakery/web}/node
version=1.66.1
if [ "$(node -p "try{require('$node_dir/node_modules/playwright-core/package.json').version}catch(e){''}")" != "$version" ]; then
  mkdir -p "$node_dir"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$node_dir" --no-audit --no-fund --silent "playwright-core@$version"
fi
NODE_PATH=$node_dir/node_modules exec node "$src/tests/web/web_test.js" "$src/build-web/site" "$(command -v chromium)"
