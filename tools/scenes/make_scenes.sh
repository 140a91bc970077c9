#!/usr/bin/env bash
# Rewrites every generated scene: each make_*.py here writes its own scenes/*.json (python3 only), and
# each file it writes names it under "generator". Any scene without that key is edited by hand.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for f in "$here"/make_*.py; do
    python3 "$f"
done
