#!/usr/bin/env bash
# sync-now.sh TIMESYNC_EXE DRIVER EXPECTATION
#
# Starts timesync.exe in the Wine prefix $WINEPREFIX with the machine's own
# clock seam, lets DRIVER press "立即同步" through the accessible object and
# read the notice back. Meant to run inside tests/support/with-chronyd.sh,
# whose servers decide the step. Wine never sets the clock: it refuses a step
# of 0.5 s or more with error 1314 and logs the difference it was asked for,
# and takes a smaller step as done without changing anything.
#
# EXPECTATION:
#   refused  the notice says the right to set the clock is missing, and the
#            step asked for is the servers' shift: the median of what ntpdig
#            measured of each (TIMESYNC_NTPDIG_OFFSETS), which is the agreeing
#            majority's where one server lies
#   done     the notice says the clock was set, and Wine refused nothing
set -uo pipefail
exe=$1
driver=$2
expectation=$3

fail() {
  echo "sync-now: FAILED: $*" >&2
  exit 1
}

xwininfo -root >/dev/null 2>&1 || { echo "sync-now: SKIPPED, no display" >&2; exit 77; }
work=$(mktemp -d /tmp/sync-now.XXXXXX)
trap 'rm -rf "$work"' EXIT

WINEDEBUG=-all,err+sync wine "$exe" </dev/null 2>"$work/program.log" &
program=$!
WINEDEBUG=-all wine "$driver" </dev/null >"$work/driver.out"
driven=$?
# The program runs until its window is closed: end it with the prefix's processes.
wineserver -k >/dev/null 2>&1
wait "$program"
wineserver -p >/dev/null 2>&1 </dev/null

sentence=$(sed -n 's/^sentence \(.*\)\r\?$/\1/p' "$work/driver.out" | tr -d '\r')
detail=$(sed -n 's/^detail \(.*\)\r\?$/\1/p' "$work/driver.out" | tr -d '\r')
asked=$(sed -n 's/.*NtSetSystemTime not allowed: difference \(-\?[0-9]*\) ms.*/\1/p' "$work/program.log")
echo "sync-now: notice \"$sentence\" \"$detail\", refused steps [${asked//$'\n'/ }] ms," \
  "servers measured [${TIMESYNC_NTPDIG_OFFSETS:-}] s by ntpdig" >&2
[ "$driven" -eq 0 ] || fail "the driver could not press 立即同步 and read the notice"

case $expectation in
  refused)
    [ "$sentence" = "没有修改本机时间的权限" ] || fail "the notice says \"$sentence\""
    [ -z "$detail" ] || fail "a second line after a refusal: \"$detail\""
    [ "$(wc -w <<<"$asked")" -eq 1 ] || fail "not one refused step: [$asked]"
    # The step asked for is the servers' shift; the precise difference goes to
    # the log, the check only catches a step taken from the wrong time.
    awk -v asked="$asked" -v offsets="${TIMESYNC_NTPDIG_OFFSETS:-}" 'BEGIN {
      n = split(offsets, o, " ")
      if (n == 0) exit 1
      for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (o[j] < o[i]) { t = o[i]; o[i] = o[j]; o[j] = t }
      shift = n % 2 ? o[(n + 1) / 2] : (o[n / 2] + o[n / 2 + 1]) / 2
      error = asked - shift * 1000
      printf "sync-now: step asked %d ms, servers ahead by %.3f ms, error %+.3f ms\n", asked, shift * 1000, error > "/dev/stderr"
      exit !(error < 100 && error > -100) }' || fail "the step asked for is not the servers' shift"
    ;;
  done)
    [ "$sentence" = "时间同步完毕" ] || fail "the notice says \"$sentence\""
    [ "$detail" = "本机时间误差不到 0.5 秒" ] || fail "the second line says \"$detail\""
    [ -z "$asked" ] || fail "Wine refused a step of $asked ms"
    ;;
  *)
    fail "unknown expectation $expectation"
    ;;
esac
echo "sync-now: passed ($expectation)" >&2
