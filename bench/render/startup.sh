#!/usr/bin/env bash
# Start-up time, headless: from process start until the first frame is presented and the process
# has quit (an upper bound: it includes tearing down). Usage: bench/render/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?build directory}
runs=${2:-10}
dir=$(mktemp -d)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$build/renderdemo" --headless --frames 1 --writable-dir "$dir" >/dev/null 2>&1  # warm the file cache
best=999999
total=0
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$build/renderdemo" --headless --frames 1 --writable-dir "$dir" >/dev/null 2>&1
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  total=$((total + ms))
  (( ms < best )) && best=$ms
done
rm -rf "$dir"
echo "start-up to first frame presented (headless, render demo): best ${best} ms, mean $((total / runs)) ms over ${runs} runs"
