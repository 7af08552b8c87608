#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with, when missing.
#   tools/setup.sh           build, run and test dependencies
#   tools/setup.sh --regen   also the tools the asset generators need
set -euo pipefail

packages=(
  g++ make cmake pkg-config python3 git
  libsdl2-dev libsdl2-mixer-dev libfreetype-dev libharfbuzz-dev libpng-dev
  libpugixml-dev libcurl4-openssl-dev zlib1g-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libfuzzer-14-dev libclang-rt-14-dev
  xvfb xauth xdotool imagemagick openssl
)
regen_packages=(
  python3-pil python3-numpy python3-fonttools librsvg2-bin sox lame fonts-comfortaa fonts-clear-sans fonts-droid-fallback fonts-noto-core
)
[[ "${1:-}" == "--regen" ]] && packages+=("${regen_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
