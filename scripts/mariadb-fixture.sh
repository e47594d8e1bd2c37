#!/usr/bin/env bash
# Starts, checks or stops a throw-away MariaDB server whose data, socket and log live in one folder.
# The server listens on no TCP port; clients connect through <dir>/mysqld.sock as root without password.
#   mariadb-fixture.sh start <dir> | ping <dir> | stop <dir>
set -euo pipefail
cmd=${1:?start, ping or stop}
dir=${2:?folder}
sock="$dir/mysqld.sock"
pidfile="$dir/mysqld.pid"

find_tool() {
  for t in "$@"; do
    if command -v "$t" >/dev/null 2>&1; then command -v "$t"; return 0; fi
    for d in /usr/sbin /usr/bin /usr/libexec; do
      if [ -x "$d/$t" ]; then echo "$d/$t"; return 0; fi
    done
  done
  return 1
}

ping_server() {
  local client
  client=$(find_tool mariadb mysql) || return 1
  "$client" --no-defaults --socket="$sock" -uroot -e "SELECT 1" >/dev/null 2>&1
}

stop_server() {
  if [ -f "$pidfile" ]; then
    local pid
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$pidfile"
  fi
}

case "$cmd" in
  start)
    stop_server
    rm -rf "$dir"
    mkdir -p "$dir/data" "$dir/tmp"
    server=$(find_tool mariadbd mysqld) || { echo "mariadbd not found" >&2; exit 1; }
    installer=$(find_tool mariadb-install-db mysql_install_db) || { echo "mariadb-install-db not found" >&2; exit 1; }
    user_opt=()
    if [ "$(id -u)" -eq 0 ]; then user_opt=(--user=root); fi
    "$installer" --no-defaults "${user_opt[@]}" --datadir="$dir/data" --auth-root-authentication-method=normal \
      --skip-test-db >"$dir/install.log" 2>&1 || { cat "$dir/install.log" >&2; exit 1; }
    "$server" --no-defaults "${user_opt[@]}" --datadir="$dir/data" --socket="$sock" --pid-file="$pidfile" \
      --skip-networking --tmpdir="$dir/tmp" --log-error="$dir/error.log" --innodb-buffer-pool-size=32M >/dev/null 2>&1 &
    for _ in $(seq 1 300); do
      if ping_server; then exit 0; fi
      sleep 0.1
    done
    echo "MariaDB did not start; its log:" >&2
    cat "$dir/error.log" >&2 || true
    exit 1
    ;;
  ping)
    ping_server || { echo "MariaDB does not answer on $sock" >&2; exit 1; }
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "unknown command $cmd" >&2
    exit 2
    ;;
esac
