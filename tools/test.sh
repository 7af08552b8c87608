#!/usr/bin/env bash
# Builds everything and runs every test: the full suite, then the sanitizer build's share.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DWP_SANITIZE=ON -DWP_BENCH=OFF
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest -L asan --output-on-failure -j"$jobs")
