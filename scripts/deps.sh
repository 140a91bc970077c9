#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# As root it runs apt-get itself; otherwise it prints the exact command to run.
set -euo pipefail

packages=(
  cmake g++ make pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev rapidjson-dev libcli11-dev doctest-dev libbenchmark-dev libtweeny-dev zlib1g-dev
  gettext python3
)
if [ "${1:-}" = "--test" ]; then
  # Window checks under a virtual X server.
  packages+=(xvfb xdotool x11-utils)
  # The sanitizer job and the fuzz targets: clang with its sanitizer and libFuzzer runtimes.
  packages+=(clang libclang-rt-14-dev)
  # The voices as a recogniser hears them (tools/check/voice_recognition.sh), and the voices'
  # own tools, so tools/assets/make_sounds.sh can make them again.
  packages+=(pocketsphinx pocketsphinx-en-us sox libsox-fmt-all espeak-ng festival festvox-us-slt-hts)
  # The browser version's check: Debian's chromium, driven by playwright-core (tests/web/).
  packages+=(chromium)
fi
if [ "${1:-}" = "--test" ] || [ "${1:-}" = "--package" ]; then
  # scripts/package.sh and its check: the Debian packaging tools and the validators.
  packages+=(debhelper dpkg-dev fakeroot lintian help2man desktop-file-utils appstream)
fi
if [ "${1:-}" = "--bench" ]; then
  # bench/window_figures.py: the window under Xvfb, screenshots, and two children's programs
  # as yardsticks.
  packages+=(xvfb xdotool x11-utils imagemagick gcompris-qt tuxpaint)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi
