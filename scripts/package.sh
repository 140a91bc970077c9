#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages tinybakery and tinybakery-data from a clean copy of this tree,
# checks them with lintian (an error or a warning fails) and leaves the .deb files in OUTDIR.
# Usage: bash scripts/package.sh [OUTDIR]   (default: build-deb/ in the tree)
set -euo pipefail
SRC="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$(realpath -m "${1:-$SRC/build-deb}")"
# The suite's check has its tools already and installs nothing (TB_PACKAGE_DEPS=0).
[ "${TB_PACKAGE_DEPS:-1}" = 0 ] || bash "$SRC/scripts/deps.sh" --package
version=$(dpkg-parsechangelog -l "$SRC/debian/changelog" -S Version)

# The tracked and new files as they are now, without build folders or anything ignored. The
# copy keeps one path, so a rebuild compiles through the same ccache entries.
copy="$OUT/tree/tinybakery-$version"
rm -rf "$OUT/tree" && mkdir -p "$copy"
cd "$SRC"
if git rev-parse --git-dir > /dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$copy"
else
  tar --exclude='./build*' -cf - . | tar -xf - -C "$copy"
fi

cd "$copy"
dpkg-checkbuilddeps
# The suite runs before packaging, not inside it; debhelper gives the build a HOME of its own,
# so the compiler cache is named here.
export DEB_BUILD_OPTIONS="nocheck noautodbgsym parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}"
export CCACHE_DIR="${CCACHE_DIR:-$(ccache -k cache_dir 2> /dev/null || echo "$HOME/.cache/ccache")}"
dpkg-buildpackage -b -us -uc > "$OUT/tree/build.log" 2>&1 || { tail -n 40 "$OUT/tree/build.log"; exit 1; }

changes="$OUT/tree/tinybakery_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes"
rm -f "$OUT"/*.deb
cp "$OUT"/tree/*.deb "$OUT/"
lintian --fail-on error,warning --info "$changes" | tee "$OUT/lintian.txt"
echo "packages in $OUT:"
ls -1 "$OUT"/*.deb
