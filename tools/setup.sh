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
  libsqlite3-dev nlohmann-json3-dev postgresql nodejs
)
regen_packages=(
  python3-pil python3-numpy python3-fonttools librsvg2-bin sox lame fonts-comfortaa fonts-clear-sans fonts-droid-fallback fonts-noto-core
)
[[ "${1:-}" == "--regen" ]] && packages+=("${regen_packages[@]}")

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

# The shared score server (server/): parse-server needs Node.js 20.19 or later, with npm.
server="$(cd "$(dirname "$0")/.." && pwd)/server"
node -e 'const [a, b] = process.versions.node.split(".").map(Number); process.exit(a > 20 || (a == 20 && b >= 19) ? 0 : 1)' \
  || { echo "setup: the score server needs Node.js 20.19 or later (found $(node --version))" >&2; exit 1; }
if [[ ! -f "$server/node_modules/.package-lock.json" || "$server/package-lock.json" -nt "$server/node_modules/.package-lock.json" ]]; then
  echo "Installing the score server's packages (npm ci in server/)"
  (cd "$server" && npm ci --no-audit --no-fund --loglevel=error)
fi
