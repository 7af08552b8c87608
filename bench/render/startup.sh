#!/usr/bin/env bash
# Start-up time, headless, whole process: from process start until the first frame is presented and
# the process has quit (an upper bound: it includes tearing down). Timed on the game itself and, for
# comparison, on the render demo. Usage: bench/render/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?build directory}
runs=${2:-10}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# time_program NAME PROGRAM: prints the median and the best of RUNS starts.
time_program() {
  local name=$1 program=$2 dir ms
  dir=$(mktemp -d)
  "$program" --headless --frames 1 --writable-dir "$dir" >/dev/null 2>&1  # warm the file cache
  local times=()
  for _ in $(seq "$runs"); do
    local start
    start=$(date +%s%N)
    "$program" --headless --frames 1 --writable-dir "$dir" >/dev/null 2>&1
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    times+=("$ms")
  done
  rm -rf "$dir"
  local sorted
  mapfile -t sorted < <(printf '%s\n' "${times[@]}" | sort -n)
  echo "start-up to first frame presented (headless, ${name}): median ${sorted[$((runs / 2))]} ms," \
       "best ${sorted[0]} ms over ${runs} runs"
}

time_program "the game" "$build/wobbleparade"
time_program "render demo" "$build/renderdemo"
