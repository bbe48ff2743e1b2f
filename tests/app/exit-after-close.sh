#!/usr/bin/env bash
# exit-after-close.sh TIMESYNC_EXE CLOSE_DRIVER
#
# Starts timesync.exe in the Wine prefix $WINEPREFIX and lets CLOSE_DRIVER
# press its close button while its first query waits for a server that drops
# every packet (run inside tests/support/with-chronyd.sh drop,...). The
# program must end on its own, with no process of it left behind; the driver
# prints how long that took.
set -uo pipefail
exe=$1
driver=$2

fail() {
  echo "exit-after-close: FAILED: $*" >&2
  exit 1
}

xwininfo -root >/dev/null 2>&1 || { echo "exit-after-close: SKIPPED, no display" >&2; exit 77; }
work=$(mktemp -d /tmp/exit-after-close.XXXXXX)
trap 'rm -rf "$work"' EXIT

WINEDEBUG=-all wine "$exe" </dev/null >"$work/program.log" 2>&1 &
program=$!
WINEDEBUG=-all wine "$driver" 1500 </dev/null >"$work/driver.out"
driven=$?
tr -d '\r' <"$work/driver.out" >&2

# The Windows process has ended by now (the driver waited for it); its Unix
# side follows at once.
for _ in $(seq 20); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program" 2>/dev/null; then
  wineserver -k >/dev/null 2>&1
  fail "the program is still running after its window was closed"
fi
wait "$program"
status=$?
[ "$driven" -eq 0 ] || fail "the driver could not close the program or it did not end"
[ "$status" -eq 2 ] || fail "the program ended with $status, not 2"
# Inside the private process namespace every process is ours to see.
if ps -eo comm= | grep -qix 'timesync\.exe'; then
  ps -eo pid,comm,args >&2
  fail "a process of the program is left behind"
fi
echo "exit-after-close: passed" >&2
