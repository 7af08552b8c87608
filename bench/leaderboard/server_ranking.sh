#!/usr/bin/env bash
# The leaderboard benchmark against a score server on this machine: starts one
# (tools/scoreserver.sh), gives it 100 records, runs the benchmark and stops the server.
#   bench/leaderboard/server_ranking.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build=${1:?usage: $0 BUILD_DIR}
# The benchmark asks far more often than a player may.
export SCORE_RATE_LIMIT=${SCORE_RATE_LIMIT:-100000}
settings=$(bash "$root/tools/scoreserver.sh" start)
eval "$(printf '%s\n' "$settings" | sed 's/^/export /')"
trap 'bash "$root/tools/scoreserver.sh" stop "$SCORE_DIR"' EXIT
python3 - <<'PY'
import json, os, urllib.request
for i in range(100):
    body = json.dumps({"playerName": f"Player {i}", "score": (i * 7) % 500}).encode()
    request = urllib.request.Request(os.environ["SCORE_SERVER_URL"] + "/classes/Zumbra", data=body, method="POST",
                                     headers={"X-Parse-Application-Id": os.environ["SCORE_APP_ID"],
                                              "X-Parse-REST-API-Key": os.environ["SCORE_REST_API_KEY"],
                                              "Content-Type": "application/json"})
    urllib.request.urlopen(request, timeout=10).read()
PY
"$build/bench/leaderboard/leaderboard_bench" --benchmark_filter=RankingToRows
