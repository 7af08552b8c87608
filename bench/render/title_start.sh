#!/usr/bin/env bash
# How soon the title shows: from just before the process starts to the first frame of the title's
# fade-in (the first frame drawing more than the boot screen's two calls), beside the render
# demo's first frame in the same turns; and the longest main-thread frame (CPU) from the first
# frame presented to the end of the title's fade (the fade layer's last frame). The game runs on
# SDL's offscreen driver with the frame probe preloaded; with a second build folder its game runs
# in the same turns, for a before/after.
# Usage: bench/render/title_start.sh BUILD_DIR [RUNS] [OTHER_BUILD_DIR]
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
runs=${2:-11}
other=${3:+$(cd "$3" && pwd)}
first_probe=$build/bench/render/libfirst_frame_probe.so
frame_probe=$build/bench/game/libframe_probe.so
for file in "$first_probe" "$frame_probe"; do
  [[ -f $file ]] || { echo "title_start.sh: $file is missing (build with -DWP_BENCH=ON)" >&2; exit 1; }
done
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

demo_once() {  # prints the milliseconds from the start to the demo's first frame
  local out=$work/demo.first start
  rm -f "$out"
  start=${EPOCHREALTIME/./}
  LD_PRELOAD=$first_probe WP_FIRST_FRAME_OUT=$out "$build/renderdemo" --frames 1 --window 640x960 \
    --writable-dir "$work/demo/" >/dev/null 2>&1
  echo $(( ($(<"$out") - start) / 1000 ))
}

game_once() {  # game_once BUILD: prints "to_first_frame_ms to_title_ms longest_frame_us"
  local out=$work/frames start
  rm -rf "$out" "$work/game"
  start=${EPOCHREALTIME/./}
  LD_PRELOAD=$frame_probe WP_FRAME_PROBE_OUT=$out "$1/wobbleparade" --frames 90 --window 640x960 \
    --writable-dir "$work/game/" >/dev/null 2>&1
  awk -v start="$start" '
    NR == 1 { first = $8 }
    title == 0 && $2 > 2 { title = $8; drawsAtTitle = $2 }
    title == 0 && NR > 1 && $6 > longest { longest = $6 }
    title > 0 && !ended { if ($6 > longest) longest = $6; if ($2 < drawsAtTitle) ended = 1 }
    END { printf "%d %d %d\n", (first - start) / 1000, (title - start) / 1000, longest / 1000 }' "$out"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

games=("now:$build")
[[ -n $other ]] && games+=("before:$other")
demo_once >/dev/null  # warm the file cache
for _ in $(seq "$runs"); do
  demo_once >>"$work/demo.times"
  for game in "${games[@]}"; do game_once "${game#*:}" >>"$work/${game%%:*}.times"; done
done
demo=$(median <"$work/demo.times")
echo "render demo, first frame presented: median $demo ms over $runs runs"
for game in "${games[@]}"; do
  name=${game%%:*}
  first=$(cut -d' ' -f1 "$work/$name.times" | median)
  title=$(cut -d' ' -f2 "$work/$name.times" | median)
  longest=$(cut -d' ' -f3 "$work/$name.times" | median)
  worst=$(cut -d' ' -f3 "$work/$name.times" | sort -n | tail -1)
  printf 'the game (%s): first frame %d ms; title fade-in %d ms (%.2fx the demo); longest main-thread frame to the end of the fade: median %d us, worst %d us\n' \
    "$name" "$first" "$title" "$(echo "$title / $demo" | bc -l)" "$longest" "$worst"
done
