#!/usr/bin/env bash
# The score server's load bench on this machine (not a test): starts PostgreSQL and a score server
# on loopback (tools/scoreserver.sh) with the built verifier, runs load.js (which starts three
# more server processes on the same database, fills the table by COPY and prints the figures)
# and stops everything.
#   bench/leaderboard/load_bench.sh BUILD_DIR
# LOAD_SERVER_CPUS and LOAD_CLIENT_CPUS (taskset lists, for example 0-7 and 8-14) pin PostgreSQL,
# the server processes and their verifiers to some cores and the load client to others.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
# The bench asks far more often than a player may.
export SCORE_RATE_LIMIT=100000000 SCORE_SAVE_RATE_LIMIT=100000000 SCORE_SIGNUP_RATE_LIMIT=100000000
export SCORE_VERIFIER="$build/wobbleparade-verify"
server_cpus=() client_cpus=()
[[ -n ${LOAD_SERVER_CPUS:-} ]] && server_cpus=(taskset -c "$LOAD_SERVER_CPUS")
[[ -n ${LOAD_CLIENT_CPUS:-} ]] && client_cpus=(taskset -c "$LOAD_CLIENT_CPUS")
dir=$("${server_cpus[@]}" bash "$root/tools/scoreserver.sh" start | sed -n 's/^SCORE_DIR=//p')
trap 'bash "$root/tools/scoreserver.sh" stop "$dir"' EXIT
set -a
# shellcheck disable=SC1091
source "$dir/settings"
set +a
SCORE_SERVER_PID=$(cat "$dir/server.pid") "${client_cpus[@]}" node "$root/bench/leaderboard/load.js"
