#!/usr/bin/env bash
# Installs the Debian packages the project needs, when missing, in three sets:
#   tools/setup.sh                  to play: build and run the game
#   tools/setup.sh --test           also what the tests, fuzzers, benchmarks and the package test need
#   tools/setup.sh --regen          also the tools the asset generators need
# The two options may be given together.
set -euo pipefail

play_packages=(
  g++ make cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libfreetype-dev libharfbuzz-dev libpng-dev
  libpugixml-dev libcurl4-openssl-dev zlib1g-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  nlohmann-json3-dev libsqlite3-dev libglib2.0-bin xdg-utils
)
test_packages=(
  python3 git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libfuzzer-14-dev libclang-rt-14-dev
  xvfb xauth xdotool imagemagick openssl
  dpkg-dev file desktop-file-utils appstream lintian
  openjdk-17-jdk-headless
  postgresql nodejs chromium
)
regen_packages=(
  python3-pil python3-numpy python3-fonttools librsvg2-bin sox lame fonts-comfortaa fonts-clear-sans fonts-droid-fallback fonts-noto-core
)

packages=("${play_packages[@]}")
testing=false
for option in "$@"; do
  case $option in
    --test) packages+=("${test_packages[@]}"); testing=true ;;
    --regen) packages+=("${regen_packages[@]}") ;;
    *) echo "usage: tools/setup.sh [--test] [--regen]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

# The shared score server (server/), for its tests: parse-server needs Node.js 20.19 or later, with npm.
$testing || exit 0
server="$(cd "$(dirname "$0")/.." && pwd)/server"
node -e 'const [a, b] = process.versions.node.split(".").map(Number); process.exit(a > 20 || (a == 20 && b >= 19) ? 0 : 1)' \
  || { echo "setup: the score server needs Node.js 20.19 or later (found $(node --version))" >&2; exit 1; }
if [[ ! -f "$server/node_modules/.package-lock.json" || "$server/package-lock.json" -nt "$server/node_modules/.package-lock.json" ]]; then
  echo "Installing the score server's packages (npm ci in server/)"
  (cd "$server" && npm ci --no-audit --no-fund --no-update-notifier --loglevel=error)
fi
