#!/usr/bin/env bash
# The browser version: installs emscripten, builds SDL2 and its companions for the web once
# (from Debian's sources, into a cache folder reused by later runs), builds the game with the
# project's CMake into build-web/site/ (static files only) and serves that folder on localhost.
#
#   bash scripts/web.sh               build, then serve on http://localhost:8023/
#   bash scripts/web.sh --serve       the same
#   bash scripts/web.sh --build-only  build only (the tests)
#
# TB_WEB_CACHE names the cache folder (default ~/.cache/tinybakery/web); TB_WEB_PORT the port;
# TB_WEB_BIND the address served on (127.0.0.1; 0.0.0.0 lets a tablet on the same network in,
# though browsers keep the offline copy and installing for localhost and HTTPS only).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
mode=serve
case "${1:-}" in
  ""|--serve) mode=serve ;;
  --build-only) mode=build ;;
  *) echo "usage: bash scripts/web.sh [--serve|--build-only]" >&2; exit 2 ;;
esac
cache=${TB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tinybakery/web}
prefix=$cache/prefix
port=${TB_WEB_PORT:-8023}
bind=${TB_WEB_BIND:-127.0.0.1}
jobs=$(nproc)

need=()
for p in emscripten python3 nlohmann-json3-dev rapidjson-dev dpkg-dev pkg-config libsdl2-dev libsdl2-image-dev; do
  dpkg -s "$p" > /dev/null 2>&1 || need+=("$p")
done
if ((${#need[@]})); then
  if [ "$(id -u)" != 0 ]; then
    echo "web.sh: missing packages; run: sudo apt-get install -y ${need[*]}" >&2
    exit 1
  fi
  apt-get -o DPkg::Lock::Timeout=600 install -y "${need[@]}" > /dev/null
fi
# emcc's JavaScript passes load Debian's acorn and friends from here.
export NODE_PATH=/usr/share/nodejs

# Debian's own sources of the libraries, fetched with a private apt state so the system's
# package lists stay as they are.
libs="zlib libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf"
stamp=$prefix/.built
recipe="$libs; freetype on our zlib"  # a change here builds the libraries again
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$recipe" ]; then
  t0=$(date +%s)
  apt_dir=$cache/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$cache/src"
  # The system's own Debian mirror, as its apt sources name it.
  mirror=$(sed -n 's/^URIs: *\([^ ]*\/debian\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
  [ -n "$mirror" ] || mirror=$(sed -n 's/^deb  *\(\[[^]]*\] *\)\{0,1\}\([^ ]*\/debian\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -n 1)
  [ -n "$mirror" ] || { echo "web.sh: no Debian mirror found in the apt sources" >&2; exit 1; }
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" \
    > "$apt_dir/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" -qq update
  rm -rf "$cache/src" "$prefix"
  mkdir -p "$cache/src" "$prefix"
  (cd "$cache/src" && apt-get "${apt_opts[@]}" -qq source $libs > /dev/null)

  build_lib() {  # folder glob, then CMake options
    local dir
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "$1" | head -1)
    shift
    emcmake cmake -S "$dir" -B "$dir/web-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" > "$dir/web-build.log" 2>&1 ||
      { tail -30 "$dir/web-build.log"; exit 1; }
    cmake --build "$dir/web-build" -j "$jobs" >> "$dir/web-build.log" 2>&1 || { tail -30 "$dir/web-build.log"; exit 1; }
    cmake --install "$dir/web-build" >> "$dir/web-build.log" 2>&1 || { tail -30 "$dir/web-build.log"; exit 1; }
  }
  # Threads off everywhere: a page with threads needs cross-origin isolation headers that a
  # plain static host does not send.
  # zlib's own configure (its CMake file wants sources Debian's copy leaves out).
  zdir=$(find "$cache/src" -maxdepth 1 -type d -name "zlib-[0-9]*" | head -1)
  (cd "$zdir" && emconfigure ./configure --static --prefix="$prefix" > web-build.log 2>&1 &&
    emmake make -j "$jobs" install >> web-build.log 2>&1) || { tail -30 "$zdir/web-build.log"; exit 1; }
  build_lib "libsdl2-[0-9]*" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  # freetype on the same zlib as the game: its own copy would define zlib's symbols twice.
  build_lib "freetype-[0-9]*" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_lib "libsdl2-image-[0-9]*" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  build_lib "libsdl2-mixer-[0-9]*" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB
  build_lib "libsdl2-ttf-[0-9]*" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  # The game's header-only libraries, from the system's packages, where the web build looks.
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann /usr/include/rapidjson "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  echo "$recipe" > "$stamp"
  echo "web.sh: libraries built in $(($(date +%s) - t0)) s into $prefix"
fi

t0=$(date +%s)
# The icons are rasterised by the desktop's own tool, built for this machine.
icon_tool=$cache/make_icon
if [ ! -x "$icon_tool" ] || [ "$here/tools/install/make_icon.cpp" -nt "$icon_tool" ]; then
  g++ -O1 -std=c++20 "$here/tools/install/make_icon.cpp" -o "$icon_tool" $(pkg-config --cflags --libs sdl2 SDL2_image)
fi
cd "$here"
cmake --preset web -DTB_WEB_PREFIX="$prefix" -DTB_WEB_ICON_TOOL="$icon_tool" > /dev/null
cmake --build --preset web -j "$jobs"
build=$here/build-web
echo "web.sh: game built in $(($(date +%s) - t0)) s into $build/site"

if [ "$mode" = serve ]; then
  echo "web.sh: serving $build/site on http://$bind:$port/ (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind "$bind" --directory "$build/site"
fi
