#!/usr/bin/env bash
# with-chronyd.sh SHIFT[,SHIFT]... [--name HOST]... -- COMMAND [ARG...]
#
# Runs COMMAND beside a real NTP server whose clock is SHIFT away from this
# machine's, where nothing outside can see either of them. With a list of up
# to four shifts, one server per shift, each with a clock of its own: the
# first on 127.0.0.1 for the first name of timesync/TimeServers.h, the second
# on 127.0.0.2 for the second name, and so on; names without a shift of their
# own and every --name HOST go to 127.0.0.1.
#
# - A private network, mount and process namespace (unshare; needs root) with
#   only the loopback interface up. No packet leaves the machine, and a host
#   name that is not mapped below fails to resolve without any DNS server being
#   asked (there is no route to one).
# - /etc/hosts is replaced, inside the namespace only, by a file that maps
#   localhost, the four server names of timesync/TimeServers.h and every
#   --name HOST to the addresses above.
# - Each chronyd -x (it never touches the clock) runs under faketime -f SHIFT
#   (with a private /dev/shm, where faketime keeps its per-process state) and
#   serves on its address, port 123, as a stratum-1 server. SHIFT is a
#   faketime offset: +3d, -3d, +0.5 (seconds), -90m, ...
#   chronyd stamps a request's arrival with the kernel's (unshifted) receive
#   time whenever its own shifted clock is 0 to 1 s ahead of it, so with a
#   SHIFT in that range its receive and transmit timestamps disagree: +0.5
#   is measured as about +0.25 s with a round-trip delay of about -0.5 s by
#   ntpdig, and the program discards such answers for their negative delay.
# - SHIFT "drop" makes a server that drops every request unanswered, as one
#   behind a firewall: a chronyd that serves no address of this namespace.
#   It is not measured; its offset reads "drop".
# - ntpdig measures each server five times before COMMAND runs; for the first
#   server the measurement with the smallest error bound goes to stderr and to
#   COMMAND as TIMESYNC_NTPDIG_OFFSET and TIMESYNC_NTPDIG_ERROR (seconds), and
#   each server's in TIMESYNC_NTPDIG_OFFSETS (separated by spaces, in order).
#
# Wine: the sockets of a Wine process are made by its wineserver, so a program
# run by a wineserver outside the namespace (the one CTest keeps alive for the
# prefix, say) talks to the machine's own loopback and never reaches this
# chronyd (checked: its queries time out). So when WINEPREFIX is set, the
# script copies that prefix into a temporary folder and points WINEPREFIX at
# the copy. A wineserver belongs to one prefix folder, so the copy gets a new
# one, started inside the namespace before COMMAND (with Wine's services,
# detached from COMMAND's output) and ended after it.
#
# Exit status: COMMAND's. When the namespace, a tool or the server is missing,
# the reason is printed and the script exits with 77 without running COMMAND;
# CTest reports that as a skipped test (SKIP_RETURN_CODE 77).
set -uo pipefail

usage() {
  echo "usage: $0 SHIFT [--name HOST]... -- COMMAND [ARG...]" >&2
  exit 2
}

skip() {
  echo "with-chronyd: SKIPPED, no private time server: $*" >&2
  exit 77
}

if [ "${1:-}" = --inside ]; then
  # Second half, inside the namespace: $2 is the work folder.
  work=$2
  shift 3
  ip link set lo up || exit 77
  mount --bind "$work/hosts" /etc/hosts || exit 77
  # faketime names its shared memory after its process id, which repeats from
  # one process namespace to the next: give each namespace its own.
  mount -t tmpfs tmpfs /dev/shm || exit 77
  count=$(wc -l <"$work/shifts")
  for i in $(seq "$count"); do
    shift_i=$(sed -n "${i}p" "$work/shifts")
    [ "$shift_i" = drop ] && shift_i=+0
    faketime -f "$shift_i" chronyd -x -d -f "$work/chrony$i.conf" \
      >"$work/chronyd$i.log" 2>&1 </dev/null &
  done

  # The best of five measurements: the one with the smallest error bound,
  # the least disturbed by a busy machine.
  measure() {
    local address=$1 best= line offset error
    for _ in 1 2 3 4 5; do
      line=$(ntpdig -t 1 -j "$address" 2>/dev/null) || continue
      offset=$(sed -n 's/.*"offset":\([-+0-9.eE]*\).*/\1/p' <<<"$line")
      error=$(sed -n 's/.*"precision":\([-+0-9.eE]*\).*/\1/p' <<<"$line")
      if [ -n "$offset" ] && [ -n "$error" ] &&
        { [ -z "$best" ] || awk -v a="$error" -v b="${best#* }" 'BEGIN { exit !(a < b) }'; }; then
        best="$offset $error"
      fi
    done
    echo "$best"
  }

  offsets=
  for i in $(seq "$count"); do
    address=127.0.0.$i
    if [ "$(sed -n "${i}p" "$work/shifts")" = drop ]; then
      # Nothing answers: wait until the server's port is bound (127.0.0.i:123
      # as /proc/net/udp writes it).
      bound=$(printf '%02X00007F:007B' "$i")
      for _ in $(seq 60); do
        grep -q " $bound " /proc/net/udp && break
        sleep 0.5
      done
      grep -q " $bound " /proc/net/udp || {
        echo "with-chronyd: FAILED, the dropping server on $address did not start; its log:" >&2
        cat "$work/chronyd$i.log" >&2
        exit 1
      }
      echo "with-chronyd: server $address drops every request" >&2
      offsets="$offsets${offsets:+ }drop"
      continue
    fi
    # A loaded machine can take a while to start it: wait up to about 30 s.
    for _ in $(seq 20); do
      sleep 0.5
      ntpdig -t 1 -j "$address" >/dev/null 2>&1 && break
    done
    best=$(measure "$address")
    if [ -z "$best" ]; then
      # The namespace exists and the tools are there: a server that does not
      # answer is a failure, not a reason to skip.
      echo "with-chronyd: FAILED, the private time server on $address did not answer; its log:" >&2
      cat "$work/chronyd$i.log" >&2
      exit 1
    fi
    echo "with-chronyd: server $address shifted by $(sed -n "${i}p" "$work/shifts");" \
      "ntpdig offset ${best% *} +/- ${best#* } s" >&2
    if [ "$i" -eq 1 ]; then
      export TIMESYNC_NTPDIG_OFFSET=${best% *} TIMESYNC_NTPDIG_ERROR=${best#* }
    fi
    offsets="$offsets${offsets:+ }${best% *}"
  done
  export TIMESYNC_NTPDIG_OFFSETS=$offsets

  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -p >/dev/null 2>&1 </dev/null
    wineboot >/dev/null 2>&1 </dev/null
  fi
  "$@"
  status=$?
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1
  fi
  # Leaving ends the namespace's first process and with it the servers.
  exit $status
fi

[ $# -ge 1 ] || usage
IFS=, read -r -a clock_shifts <<<"$1"
[ "${#clock_shifts[@]}" -ge 1 ] && [ "${#clock_shifts[@]}" -le 4 ] || usage
# faketime wants a sign: 0 is +0.
for i in "${!clock_shifts[@]}"; do
  case ${clock_shifts[$i]} in
    [+-]* | drop) ;;
    *) clock_shifts[$i]=+${clock_shifts[$i]} ;;
  esac
done
shift
names=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  case $1 in
    --name) [ $# -ge 2 ] || usage; names+=("$2"); shift 2 ;;
    *) usage ;;
  esac
done
[ "${1:-}" = -- ] || usage
shift
[ $# -ge 1 ] || usage

[ "$(id -u)" -eq 0 ] || skip "making a private network namespace needs root"
for tool in unshare ip mount chronyd faketime ntpdig; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
unshare --net --mount --pid --fork --mount-proc true 2>/dev/null ||
  skip "unshare cannot make a private network, mount and process namespace here"

root=$(cd "$(dirname "$0")/../.." && pwd)
table_names=$(sed -n '/kTimeServers\[/,/};/s/^ *L"\([^"]*\)", *\/\/.*/\1/p' "$root/timesync/TimeServers.h")
[ "$(wc -w <<<"$table_names")" -eq 4 ] || skip "cannot read the four server names of timesync/TimeServers.h"

work=$(mktemp -d /tmp/with-chronyd.XXXXXX)
trap 'rm -rf "$work"' EXIT
# chronyd drops its root rights for its own user, which must be able to write here.
if id -u _chrony >/dev/null 2>&1; then
  chown _chrony "$work"
fi
printf '%s\n' "${clock_shifts[@]}" >"$work/shifts"
{
  echo "127.0.0.1 localhost ${names[*]}"
  i=0
  for name in $table_names; do
    # A name without a shift of its own goes to the first server.
    if [ $i -lt ${#clock_shifts[@]} ]; then
      echo "127.0.0.$((i + 1)) $name"
    else
      echo "127.0.0.1 $name"
    fi
    i=$((i + 1))
  done
} >"$work/hosts"
for i in $(seq ${#clock_shifts[@]}); do
  # A dropping server serves only an address nobody here has.
  allowed=127.0.0.0/8
  [ "${clock_shifts[$((i - 1))]}" = drop ] && allowed=127.0.0.254
  cat >"$work/chrony$i.conf" <<CONF
local stratum 1
allow $allowed
port 123
bindaddress 127.0.0.$i
cmdport 0
pidfile $work/chronyd$i.pid
driftfile $work/chrony$i.drift
CONF
done

if [ -n "${WINEPREFIX:-}" ]; then
  cp -a "$WINEPREFIX" "$work/wineprefix" || skip "cannot copy the Wine prefix $WINEPREFIX"
  export WINEPREFIX=$work/wineprefix
fi

unshare --net --mount --pid --fork --mount-proc "$0" --inside "$work" -- "$@"
status=$?
if [ $status -eq 77 ]; then
  echo "with-chronyd: SKIPPED, the private namespace could not be set up (see above)" >&2
fi
exit $status
