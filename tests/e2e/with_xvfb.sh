#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb picks a free display itself (-displayfd) and
# tells which, so two test suites on one machine never share or take each other's display (as
# xvfb-run -a can, when two pick the same number at once). The server ends with the command, whose
# exit status this returns.
#   with_xvfb.sh [-screen WxHxD] COMMAND [ARGS...]
set -euo pipefail
screen=1280x1024x24
if [[ ${1:-} == -screen ]]; then
  screen=$2
  shift 2
fi
ready=$(mktemp)
trap 'rm -f "$ready"' EXIT
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$ready" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$ready"' EXIT
for _ in $(seq 300); do
  [[ -s $ready ]] && break
  kill -0 "$server" 2>/dev/null || { echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
display=$(tr -d '[:space:]' <"$ready")
[[ -n $display ]] || { echo "with_xvfb: Xvfb named no display" >&2; exit 1; }
DISPLAY=:$display "$@"
