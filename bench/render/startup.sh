#!/usr/bin/env bash
# Start-up time to the first frame presented, whole process: from just before the process is
# started until its first SDL_GL_SwapWindow has returned (a preloaded probe notes the time; the
# program's start, dynamic linking included, counts). Timed on the game and, for comparison, on the
# render demo, alternately, so that both see the same machine.
#
# Both run on SDL's offscreen driver, so no display is needed. The game runs without --headless:
# a headless run draws only the frames its screenshots save, so it would present no frame at all.
# Usage: bench/render/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
runs=${2:-21}
probe=$build/bench/render/libfirst_frame_probe.so
[[ -f $probe ]] || { echo "startup.sh: $probe is missing (build with -DWP_BENCH=ON)" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# start_once PROGRAM NAME: prints the milliseconds from the start to the first frame presented.
start_once() {
  local out=$work/$2.first start end
  rm -f "$out"
  start=${EPOCHREALTIME/./}
  LD_PRELOAD=$probe WP_FIRST_FRAME_OUT=$out "$1" --frames 1 --window 640x960 --writable-dir "$work/$2/" \
    >/dev/null 2>&1
  [[ -s $out ]] || { echo "startup.sh: $2 presented no frame" >&2; exit 1; }
  end=$(<"$out")
  echo $(( (end - start) / 1000 ))
}

programs=("$build/wobbleparade" "$build/renderdemo")
names=("the game" "render demo")
declare -a times=("" "")
for i in 0 1; do start_once "${programs[$i]}" "$i" >/dev/null; done  # warm the file cache
for _ in $(seq "$runs"); do
  for i in 0 1; do times[$i]+="$(start_once "${programs[$i]}" "$i") "; done
done
for i in 0 1; do
  mapfile -t sorted < <(printf '%s\n' ${times[$i]} | sort -n)
  echo "start-up to first frame presented (${names[$i]}): median ${sorted[$((runs / 2))]} ms," \
       "best ${sorted[0]} ms over ${runs} runs"
done
