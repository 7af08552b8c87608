#!/usr/bin/env bash
# The long soak (not part of the test suite): the autoplay bot plays until BOARDS boards have been
# played in all, in PROCESSES parallel games of its own seed each, at the pace the end-to-end soak
# uses (3 frames per drawn frame, where it plays as at normal speed). Meant for the sanitizer build:
# any sanitizer report, a non-zero exit or a game that never ends fails the soak.
#
#   bench/soak/soak.sh path/to/wobbleparade [BOARDS=10000] [PROCESSES=6] [GAMES_PER_RUN=10]
#
# Prints one line per finished run and a summary: boards and games played, mean score, time.
set -euo pipefail
exe=${1:?usage: soak.sh path/to/wobbleparade [BOARDS] [PROCESSES] [GAMES_PER_RUN]}
boards_wanted=${2:-10000}
processes=${3:-6}
games_per_run=${4:-10}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

work=$(mktemp -d "${TMPDIR:-/tmp}/wp-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
boards=0 games=0 score_sum=0 run=0 failures=0
start=$(date +%s)

while ((boards < boards_wanted)); do
  pids=()
  for ((p = 0; p < processes; ++p)); do
    run=$((run + 1))
    mkdir -p "$work/$run/files"
    "$exe" --headless --window 320x480 --seed "$run" --writable-dir "$work/$run/files/" \
      --autoplay --autoplay-games "$games_per_run" --autoplay-error 0.3 --autoplay-fast 3 \
      > "$work/$run/log" 2>&1 &
    pids+=("$!:$run")
  done
  for entry in "${pids[@]}"; do
    pid=${entry%%:*} id=${entry##*:}
    code=0
    wait "$pid" || code=$?
    log="$work/$id/log"
    scores=$(sed -n 's/^autoplay: game [0-9]* over: score \([0-9]*\), best [0-9]*$/\1/p' "$log")
    played=$(printf '%s\n' "$scores" | grep -c . || true)
    sum=$(printf '%s\n' "$scores" | awk '{s += $1} END {print s + 0}')
    # every game plays its solved boards and the one it ends on
    boards=$((boards + sum + played)) games=$((games + played)) score_sum=$((score_sum + sum))
    bad=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ' "$log" || true)
    echo "run $id: exit $code, $played games, score sum $sum, sanitizer lines $bad"
    if ((code != 0 || bad != 0 || played != games_per_run)); then
      failures=$((failures + 1))
      cp "$log" "soak-failure-$id.log"
      echo "  log kept as soak-failure-$id.log"
    fi
  done
done

elapsed=$(($(date +%s) - start))
mean=$(awk -v s="$score_sum" -v g="$games" 'BEGIN {printf "%.1f", g ? s / g : 0}')
echo "soak: $boards boards in $games games, mean score $mean, $failures failed runs, ${elapsed}s"
((failures == 0))
