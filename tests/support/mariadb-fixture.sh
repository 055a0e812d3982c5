#!/usr/bin/env bash
# Private MariaDB server for the tests labelled "mariadb".
#   mariadb-fixture.sh start <dir> <port> <user> <password>
#                                           fresh data folder in <dir>, server on 127.0.0.1:<port>
#   mariadb-fixture.sh stop  <dir>          shuts the server down (kills it after a timeout)
# The server checks logins as a production server does. The tests log in over TCP as
# <user> with <password>, a login that may create and use the databases named qn_*;
# root logs in over the socket only. The fixture also writes a private ODBC set-up
# (odbcinst.ini with Debian's MariaDB driver, odbc.ini with the data source QNTEST for
# the database qn_odbc and QNTEST_DOWN for a server that does not answer), read
# through ODBCSYSINI/ODBCINI. It keeps its pid file, socket and error log in <dir>; a
# server left over from an earlier run is stopped before a new one starts.
set -uo pipefail

action=${1:-}
dir=${2:-}
port=${3:-}
login_user=${4:-}
login_password=${5:-}
if [ -z "$action" ] || [ -z "$dir" ]; then
  echo "usage: $0 start <dir> <port> <user> <password> | stop <dir>" >&2
  exit 2
fi

pidfile=$dir/mariadbd.pid
socket=$dir/mariadbd.sock
# A unix socket path may not exceed 107 bytes; a build tree deep in the file system
# gets its socket in the temporary folder, named after the build tree.
if [ ${#socket} -gt 100 ]; then
  socket=${TMPDIR:-/tmp}/qnadmin-mariadb-$(printf '%s' "$dir" | md5sum | cut -c1-12).sock
fi
errlog=$dir/mariadbd.err
datadir=$dir/data
startup_timeout=${QNADMIN_MARIADB_START_TIMEOUT:-60}
stop_timeout=20

find_tool() {
  local name
  for name in "$@"; do
    if command -v "$name" >/dev/null 2>&1; then command -v "$name"; return 0; fi
    for prefix in /usr/sbin /usr/bin /usr/local/sbin /usr/local/bin; do
      if [ -x "$prefix/$name" ]; then echo "$prefix/$name"; return 0; fi
    done
  done
  return 1
}

server_pid() {
  [ -f "$pidfile" ] || return 1
  local pid
  pid=$(cat "$pidfile" 2>/dev/null)
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && echo "$pid"
}

stop_server() {
  local pid
  pid=$(server_pid) || { rm -f "$pidfile" "$socket" "$socket.lock"; return 0; }
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 1 $((stop_timeout * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "mariadb fixture: server $pid did not stop within ${stop_timeout}s, killing it" >&2
    kill -KILL "$pid" 2>/dev/null
    sleep 0.5
  fi
  rm -f "$pidfile" "$socket" "$socket.lock"
}

show_log_and_fail() {
  echo "mariadb fixture: $1" >&2
  if [ -f "$errlog" ]; then
    echo "---- server error log ($errlog) ----" >&2
    tail -n 80 "$errlog" >&2
    echo "---- end of log ----" >&2
  fi
  stop_server
  exit 1
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# The tests' login: over TCP from the loopback address, all rights on the qn_* databases.
create_login() {
  local sql mariadb
  mariadb=$(find_tool mariadb mysql) || show_log_and_fail "mariadb client not found"
  if ! [[ "$login_user" =~ ^[A-Za-z0-9_]+$ ]] || [ -z "$login_password" ] || [[ "$login_password" == *"'"* ]]; then
    show_log_and_fail "invalid test login \"$login_user\" (a plain name and a password without quotes)"
  fi
  sql="CREATE USER '$login_user'@'127.0.0.1' IDENTIFIED BY '$login_password';
GRANT ALL PRIVILEGES ON \`qn\\_%\`.* TO '$login_user'@'127.0.0.1';
CREATE DATABASE qn_odbc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"
  if ! "$mariadb" --no-defaults --socket="$socket" --user=root -e "$sql" >"$dir/login.log" 2>&1; then
    cat "$dir/login.log" >&2
    show_log_and_fail "could not create the test login"
  fi
}

odbc_driver() {
  local f
  for f in /usr/lib/*/odbc/libmaodbc.so /usr/lib/odbc/libmaodbc.so /usr/local/lib/libmaodbc.so; do
    [ -f "$f" ] && { echo "$f"; return 0; }
  done
  return 1
}

write_odbc_setup() {
  local driver
  driver=$(odbc_driver) || show_log_and_fail "MariaDB ODBC driver libmaodbc.so not found (run scripts/setup)"
  {
    # The machine's drivers stay usable (FreeTDS for the MSSQL tests).
    [ -f /etc/odbcinst.ini ] && cat /etc/odbcinst.ini && echo
    printf '[QnAdmin MariaDB]\nDriver=%s\n' "$driver"
  } >"$dir/odbcinst.ini"
  printf '[QNTEST]\nDriver=QnAdmin MariaDB\nServer=127.0.0.1\nPort=%s\nDatabase=qn_odbc\n\n' "$port" >"$dir/odbc.ini"
  printf '[QNTEST_DOWN]\nDriver=QnAdmin MariaDB\nServer=127.0.0.1\nPort=1\nDatabase=qn_odbc\n' >>"$dir/odbc.ini"
}

start_server() {
  if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1024 ] || [ "$port" -gt 65535 ]; then
    echo "mariadb fixture: invalid port \"$port\"" >&2
    exit 2
  fi
  local mariadbd install_db client
  mariadbd=$(find_tool mariadbd mysqld) || { echo "mariadb fixture: mariadbd not found (run scripts/setup)" >&2; exit 1; }
  install_db=$(find_tool mariadb-install-db mysql_install_db) || { echo "mariadb fixture: mariadb-install-db not found" >&2; exit 1; }
  client=$(find_tool mariadb-admin mysqladmin) || { echo "mariadb fixture: mariadb-admin not found" >&2; exit 1; }

  mkdir -p "$dir"
  stop_server
  if port_in_use "$port"; then
    echo "mariadb fixture: port $port on 127.0.0.1 is taken by another program;" \
      "configure another one with -DQNADMIN_MARIADB_PORT=<port>" >&2
    exit 1
  fi
  rm -rf "$datadir" "$errlog"
  mkdir -p "$datadir"

  local user
  user=$(id -un)
  if ! "$install_db" --no-defaults --datadir="$datadir" --user="$user" --auth-root-authentication-method=normal \
      --skip-test-db >"$dir/install.log" 2>&1; then
    cat "$dir/install.log" >&2
    show_log_and_fail "mariadb-install-db failed"
  fi

  setsid "$mariadbd" --no-defaults --user="$user" --datadir="$datadir" --socket="$socket" --pid-file="$pidfile" \
    --log-error="$errlog" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
    --lower-case-table-names=1 --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    --sql-mode=STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION \
    --innodb-buffer-pool-size=64M --innodb-log-file-size=16M --innodb-flush-log-at-trx-commit=0 \
    --innodb-doublewrite=0 --skip-log-bin --max-connections=200 >/dev/null 2>&1 </dev/null &
  local launcher=$!

  local deadline=$((SECONDS + startup_timeout))
  while [ $SECONDS -lt $deadline ]; do
    if "$client" --no-defaults --protocol=TCP --host=127.0.0.1 --port="$port" --user=root \
        --connect-timeout=2 ping >/dev/null 2>&1; then
      create_login "$client"
      write_odbc_setup
      echo "mariadb fixture: server running on 127.0.0.1:$port (pid $(cat "$pidfile" 2>/dev/null))"
      return 0
    fi
    if ! kill -0 "$launcher" 2>/dev/null && ! server_pid >/dev/null; then
      show_log_and_fail "server exited during start-up"
    fi
    sleep 0.2
  done
  show_log_and_fail "server did not answer within ${startup_timeout}s"
}

case "$action" in
start) start_server ;;
stop) stop_server; echo "mariadb fixture: server stopped" ;;
*) echo "usage: $0 start|stop <dir> [<port>]" >&2; exit 2 ;;
esac
