#!/usr/bin/env bash
# Whole-process CPU per presented frame, in a real X window (its own Xvfb, 24 bits) on the software
# GL driver, for the idle title and for a round being played (the autoplay bot), beside the idle
# anchor: a bare SDL + GL ES 2 loop that clears and presents (clear_loop, paced as the game paces).
# The CPU of every thread counts (the rasteriser's too), from the 150th to the 450th presented frame
# (a preloaded probe notes it). Also the resident memory at the 450th frame (anonymous and mapped
# files) and the bytes of the textures the program uploaded. Runs the programs in turns, ROUNDS
# times, so all see the same machine; with a second build folder its game runs in the same turns,
# for a before/after.
# Usage: bench/render/idle_cost.sh BUILD_DIR [ROUNDS] [OTHER_BUILD_DIR]
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
rounds=${2:-5}
other=${3:+$(cd "$3" && pwd)}
probe=$build/bench/render/libpresent_probe.so
anchor=$build/bench/render/clear_loop
for file in "$probe" "$anchor"; do
  [[ -f $file ]] || { echo "idle_cost.sh: $file is missing (build with -DWP_BENCH=ON)" >&2; exit 1; }
done
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=:$(<"$work/display") SDL_AUDIODRIVER=dummy WP_PRESENT_FROM=150 WP_PRESENT_TO=450
unset SDL_VIDEODRIVER

# measure NAME COMMAND...: appends "cpu_us_per_frame fps rss_mb anon_mb file_mb texture_mb" of one
# run to $work/NAME.
measure() {
  local name=$1 out=$work/present
  shift
  rm -f "$out"
  LD_PRELOAD=$probe WP_PRESENT_OUT=$out "$@" >/dev/null 2>&1 || true
  [[ -s $out ]] || { echo "idle_cost.sh: $name presented too few frames" >&2; exit 1; }
  read -r frames cpu wall rss anon file textures <"$out"
  echo "$((cpu / frames / 1000)) $((frames * 1000000000 / wall)) $((rss / 1024)) $((anon / 1024)) $((file / 1024))" \
    "$((textures / 1048576))" >>"$work/$name"
}

game_runs() {  # game_runs LABEL BUILD
  local game=$2/wobbleparade args=(--window 640x960 --frames 460 --seed 7)
  measure "title ($1)" "$game" "${args[@]}" --writable-dir "$work/files-$1-title/"
  measure "play ($1)" "$game" "${args[@]}" --autoplay --writable-dir "$work/files-$1-play/"
}

names=("anchor: clear and present")
for _ in $(seq "$rounds"); do
  measure "${names[0]}" "$anchor" 640x960 460
  game_runs now "$build"
  [[ -n $other ]] && game_runs before "$other"
done
median() { cut -d' ' -f"$2" "$1" | sort -n | sed -n "$((rounds / 2 + 1))p"; }
echo "whole-process CPU per presented frame, 640x960 window, $rounds rounds (median, min-max; frames/s);"
echo "resident memory at frame 450 (anonymous + mapped files) and the textures uploaded, medians:"
anchor_cpu=$(median "$work/${names[0]}" 1)
anchor_rss=$(median "$work/${names[0]}" 3)
for file in "$work/${names[0]}" "$work"/title* "$work"/play*; do
  name=$(basename "$file")
  mapfile -t cpu < <(cut -d' ' -f1 "$file" | sort -n)
  printf '  %-28s %6d us  (%d-%d)  %3d fps  %5.2fx the anchor | RSS %4d MB (%d + %d), textures %d MB, RSS - anchor - textures %d MB\n' \
    "$name" "${cpu[$((rounds / 2))]}" "${cpu[0]}" "${cpu[-1]}" "$(median "$file" 2)" \
    "$(echo "${cpu[$((rounds / 2))]} / $anchor_cpu" | bc -l)" "$(median "$file" 3)" "$(median "$file" 4)" \
    "$(median "$file" 5)" "$(median "$file" 6)" "$(( $(median "$file" 3) - anchor_rss - $(median "$file" 6) ))"
done
