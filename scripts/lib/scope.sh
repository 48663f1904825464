# Sourced by the scripts that start servers: ends, when the script exits, is
# interrupted or fails, every process it started. Xvfb and a daemonised
# wineserver leave the script's process group and session, so they are found
# by a token in their environment instead, which every descendant inherits.
# Nested scripts add their own token to the list: each ends what it started.

export BV_SCOPES="${BV_SCOPES:+$BV_SCOPES }bv$$x$RANDOM"
bv_scope_token=${BV_SCOPES##* }

bv_scope_pids() {  # the live processes that carry this script's token, itself excluded
  local files file pid
  files=$(grep -lzE "^BV_SCOPES=(.* )?$bv_scope_token( .*)?\$" /proc/[0-9]*/environ 2>/dev/null)
  for file in $files; do
    pid=${file#/proc/}; pid=${pid%/environ}
    # The shells that ran the search are gone by now.
    [ "$pid" = $$ ] || [ "$pid" = "$BASHPID" ] || [ ! -e "/proc/$pid" ] || echo "$pid"
  done
}

bv_scope_end() {
  local pids tries=50
  pids=$(bv_scope_pids)
  [ -z "$pids" ] && return 0
  # shellcheck disable=SC2086
  kill -TERM $pids 2>/dev/null
  while [ $tries -gt 0 ] && pids=$(bv_scope_pids) && [ -n "$pids" ]; do
    sleep 0.1; tries=$((tries - 1))
  done
  # shellcheck disable=SC2086
  [ -z "$pids" ] || kill -KILL $pids 2>/dev/null
  return 0
}

trap 'status=$?; bv_scope_end; exit $status' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
