#!/usr/bin/env bash
# Runs the shared score table (server/: parse-server) on its own PostgreSQL database, both on
# loopback, in a fresh temporary folder.
#
#   tools/scoreserver.sh start        starts both; prints KEY=value lines: SCORE_DIR (the folder,
#                                     pass it to stop), SCORE_SERVER_URL, SCORE_APP_ID and
#                                     SCORE_REST_API_KEY; DIR/settings (mode 0600) holds them all
#   tools/scoreserver.sh stop DIR     stops both and removes the folder
#
# The application id and REST key default to the game's ParseApplicationId and ParseClientKey
# (assets/config.plist); SCORE_APP_ID and SCORE_REST_API_KEY override them. SCORE_PORT picks the
# server's port (default: a free one); the server's other settings (SCORE_VERIFIER, the rate
# limits, see server/index.js) pass through from the environment. The master key and the database
# password are made up at start and stay in the folder's settings file, readable by its owner only.
# PostgreSQL refuses to run as root: as root, the database runs
# under the system user "wpscore" (created when missing). Needs node (>= 20.19, with `npm ci`
# done in server/) and PostgreSQL.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

die() { echo "scoreserver: $*" >&2; exit 1; }

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

random_hex() { python3 -c 'import secrets; print(secrets.token_hex(20))'; }

config_value() {
  python3 -c 'import plistlib,sys; print(plistlib.load(open(sys.argv[1],"rb")).get(sys.argv[2],""))' \
    "$root/assets/config.plist" "$1"
}

pg_bin() {
  if command -v pg_ctl >/dev/null; then dirname "$(readlink -f "$(command -v pg_ctl)")"; return; fi
  local found
  found=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  [[ -n "$found" ]] || die "PostgreSQL is not installed (tools/setup.sh installs it)"
  echo "$found"
}

# Runs a command as the database's owner.
as_db_user() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u wpscore -- "$@"; else "$@"; fi
}

# Waits until the server reports that its class is set up (at most a minute).
wait_for_ready() {
  local log=$1 pid=$2
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || return 1
    grep -q '^score server ready on' "$log" && return 0
    sleep 0.2
  done
  return 1
}

start() {
  command -v node >/dev/null || die "node is not installed (tools/setup.sh installs it)"
  [[ -d "$root/server/node_modules/parse-server" ]] || die "run 'npm ci' in server/ first (tools/setup.sh does)"
  local bin dir pg_port port password master app_id rest_key
  bin=$(pg_bin)
  if [[ $(id -u) -eq 0 ]] && ! id wpscore >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin wpscore
  fi
  dir=$(mktemp -d "${TMPDIR:-/tmp}/scoreserver.XXXXXX")
  chmod 755 "$dir"
  mkdir "$dir/pg" "$dir/socket"
  [[ $(id -u) -eq 0 ]] && chown wpscore "$dir/pg" "$dir/socket"
  password=$(random_hex)
  master=$(random_hex)
  app_id=${SCORE_APP_ID:-$(config_value ParseApplicationId)}
  rest_key=${SCORE_REST_API_KEY:-$(config_value ParseClientKey)}
  pg_port=$(free_port)
  port=${SCORE_PORT:-$(free_port)}

  (umask 077; printf '%s\n' "$password" > "$dir/pg/.pwfile")
  [[ $(id -u) -eq 0 ]] && chown wpscore "$dir/pg/.pwfile"
  as_db_user "$bin/initdb" -D "$dir/pg/data" -U scores --auth=scram-sha-256 --pwfile="$dir/pg/.pwfile" \
    >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; die "initdb failed"; }
  rm -f "$dir/pg/.pwfile"
  as_db_user "$bin/pg_ctl" -D "$dir/pg/data" -l "$dir/pg/postgres.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $pg_port -k $dir/socket" start >/dev/null \
    || { cat "$dir/pg/postgres.log" >&2; die "PostgreSQL did not start"; }
  PGPASSWORD=$password "$bin/createdb" -h 127.0.0.1 -p "$pg_port" -U scores scores

  local uri="postgres://scores:$password@127.0.0.1:$pg_port/scores"
  (cd "$dir" && SCORE_PORT=$port SCORE_DATABASE_URI=$uri SCORE_APP_ID=$app_id SCORE_REST_API_KEY=$rest_key \
    SCORE_MASTER_KEY=$master SCORE_LOGS_DIR="$dir/logs" exec nohup node "$root/server/index.js" >"$dir/server.log" 2>&1) &
  local pid=$!
  echo "$pid" > "$dir/server.pid"
  local url="http://127.0.0.1:$port/parse"
  if ! wait_for_ready "$dir/server.log" "$pid"; then
    cat "$dir/server.log" >&2
    stop "$dir"
    die "the score server did not answer"
  fi

  (umask 077; cat > "$dir/settings" <<ENV
SCORE_DIR=$dir
SCORE_SERVER_URL=$url
SCORE_APP_ID=$app_id
SCORE_REST_API_KEY=$rest_key
SCORE_MASTER_KEY=$master
SCORE_DATABASE_URI=$uri
ENV
  )
  # The address, the folder and the client's keys; the master key and the database's password
  # stay in the folder's settings file (mode 0600), never on the terminal.
  grep -v -E '^SCORE_(MASTER_KEY|DATABASE_URI)=' "$dir/settings"
}

stop() {
  local dir=${1:-}
  [[ -n "$dir" && -f "$dir/settings" || -f "$dir/server.pid" ]] || die "usage: $0 stop DIR (a folder that start made)"
  if [[ -f "$dir/server.pid" ]]; then
    local pid
    pid=$(cat "$dir/server.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  if [[ -f "$dir/pg/data/postmaster.pid" ]]; then
    as_db_user "$(pg_bin)/pg_ctl" -D "$dir/pg/data" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$dir"
}

case "${1:-}" in
  start) start ;;
  stop) stop "${2:-}" ;;
  *) echo "usage: $0 start | stop DIR" >&2; exit 2 ;;
esac
