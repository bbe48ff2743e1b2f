#!/usr/bin/env bash
# https-check.sh TIMESYNC_EXE DRIVER [CASE...]
#
# "立即同步" in the real program against real SNTP servers and real HTTPS
# sites, each with a clock of its own, case by case from the table below, all
# in one private namespace and one Wine prefix. For each case the program is
# started afresh, DRIVER presses the button as a screen reader would and
# reads the notice back, and Wine's log tells the step asked for (Wine refuses
# a step of 0.5 s or more, error 1314, and takes a smaller one as done
# without changing anything). With CASE names, only those cases run.
#
# With --figures, no cases: five times each, 立即同步 from the press to the
# notice with three honest sites and with none (a fresh process each time,
# so this includes what a process sets up on its first HTTPS request: under
# Wine, filling its root store from the host's bundle); the step asked with
# UDP 123 silent and three sites an hour ahead, against that hour; and
# httpsq.exe (beside TIMESYNC_EXE) against those sites, once set up: how long
# the check's first round takes (all 立即同步 waits for once a server has
# answered), and the whole check's interval width and time. Medians, one
# figure a line, as scripts/bench.sh prints them.
#
# The namespace (unshare; needs root) has only loopback. /etc/hosts maps the
# four SNTP names of timesync/TimeServers.h to 127.0.0.1-4 and the HTTPS site
# names to 127.0.0.21 on; an address where a case runs no server refuses.
# Each SNTP server is chronyd -x under faketime, each site
# tests/support/https-date-site.py under faketime. A test CA made here with
# openssl signs the sites' certificates; a copy of the system's CA bundle
# with it appended is bind-mounted over the bundle before the prefix's
# wineserver starts, as Wine fills its root store from that file then.
# Nothing outside the namespace changes. Where no namespace can be made the
# script exits with 77 (skipped).
#
# Table columns:
#   SNTP     shift of each SNTP server in turn (faketime offsets), - for none
#   SITES    each site in turn: SHIFT[/KIND], KIND one of now (a certificate
#            valid now, the default), future (valid only five years from
#            now), untrusted (from a CA the system does not trust), cached (a
#            valid one, and every answer carries an Age header); - for none
#   NOTICE   the sentence the notice must say
#   STEP     the step Wine must have been asked for, seconds, or - for none
#   WITHIN   how close to STEP, milliseconds
set -uo pipefail

cases() {
  cat <<'TABLE'
# name           SNTP                       SITES                               NOTICE                   STEP       WITHIN
all-honest       0,0,0,0                    0,0,0                               时间同步完毕               -          -
sntp-hour-off    +1h,+1h,+1h,+1h            0,0,0                               授时服务器的时间未通过核实   -          -
no-site          +1h,+1h,+1h,+1h            -                                   没有修改本机时间的权限       3600       100
udp-silent       -                          +1h,+1h,+1h                         没有修改本机时间的权限       3600       500
site-outvoted    -                          +1h,+1h,+2h,+1h                     没有修改本机时间的权限       3600       500
untrusted-site   +1h,+1h,+1h,+1h            0/untrusted                         没有修改本机时间的权限       3600       100
cached-site      +1h,+1h,+1h,+1h            0/cached,0/cached                   没有修改本机时间的权限       3600       100
five-years-back  +1826d                     +1826d/future,+1826d/future,+1826d/future 没有修改本机时间的权限 157766400 100
single-confirmed +1h                        +1h,+1h,+1h                         没有修改本机时间的权限       3600       100
single-refuted   +1h                        0,0,0                               授时服务器的时间未通过核实   -          -
TABLE
}

skip() {
  echo "https-check: SKIPPED: $*" >&2
  exit 77
}

root=$(cd "$(dirname "$0")/../.." && pwd)
names_of() {
  sed -n "/$1\\[/,/};/s/^ *L\"\\([^\"]*\\)\", *\\/\\/.*/\\1/p" "$root/timesync/TimeServers.h"
}

if [ "${1:-}" = --inside ]; then
  work=$2
  mode=$3
  exe=$4
  driver=$5
  shift 5
  ip link set lo up || exit 77
  mount --bind "$work/hosts" /etc/hosts || exit 77
  mount --bind "$work/bundle.crt" /etc/ssl/certs/ca-certificates.crt || exit 77
  # faketime keeps its state in /dev/shm under names that repeat from one
  # process namespace to the next.
  mount -t tmpfs tmpfs /dev/shm || exit 77
  wineserver -p >/dev/null 2>&1 </dev/null
  wineboot >/dev/null 2>&1 </dev/null

  servers=()
  # faketime wants a sign: 0 is +0.
  signed() {
    case $1 in
      [+-]*) echo "$1" ;;
      *) echo "+$1" ;;
    esac
  }
  start_servers() {
    local sntp=$1 sites=$2 i=0 shift site kind
    if [ "$sntp" != - ]; then
      for shift in ${sntp//,/ }; do
        i=$((i + 1))
        sed "s/@N@/$i/g; s|@WORK@|$work|g" "$work/chrony.conf.in" >"$work/chrony$i.conf"
        faketime -f "$(signed "$shift")" chronyd -x -d -f "$work/chrony$i.conf" >"$work/chronyd$i.log" 2>&1 </dev/null &
        servers+=($!)
      done
    fi
    i=0
    if [ "$sites" != - ]; then
      for site in ${sites//,/ }; do
        i=$((i + 1))
        shift=${site%%/*}
        kind=now
        [ "$site" != "$shift" ] && kind=${site#*/}
        local certs=$kind extra=
        [ "$kind" = cached ] && { certs=now; extra=cached; }
        faketime -f "$(signed "$shift")" /usr/bin/python3 "$root/tests/support/https-date-site.py" \
          "127.0.0.$((20 + i))" "$work/$certs.crt" "$work/$certs.key" $extra \
          >"$work/site$i.log" 2>&1 </dev/null &
        servers+=($!)
      done
    fi
    # Up to about 20 s each, on a loaded machine.
    local n count=0
    [ "$sntp" != - ] && count=$(tr , '\n' <<<"$sntp" | wc -l)
    for n in $(seq "$count"); do
      for _ in $(seq 40); do
        ntpdig -t 1 "127.0.0.$n" >/dev/null 2>&1 && break
        sleep 0.5
      done
    done
    for n in $(seq "$i"); do
      for _ in $(seq 40); do
        (exec 3<>"/dev/tcp/127.0.0.$((20 + n))/443") 2>/dev/null && break
        sleep 0.5
      done
    done
  }
  stop_servers() {
    local pid
    # faketime runs its command as a child of its own and waits for it;
    # chronyd leaves yet another process, named in its pid file.
    for pid in "${servers[@]}"; do
      kill $(pgrep -P "$pid") "$pid" 2>/dev/null
    done
    for pid in "$work"/chronyd*.pid; do
      [ -s "$pid" ] && kill "$(cat "$pid" 2>/dev/null)" 2>/dev/null
    done
    wait "${servers[@]}" 2>/dev/null
    rm -f "$work"/chronyd*.pid
    servers=()
  }

  # Starts the servers and sites, the program, presses 立即同步: the notice in
  # $sentence, the steps Wine refused in $asked, the press to the notice in
  # $elapsed (ms), the driver's exit status in $driven.
  press_sync_now() {
    start_servers "$1" "$2"
    WINEDEBUG=-all,err+sync wine "$exe" </dev/null 2>"$work/program.log" &
    program=$!
    WINEDEBUG=-all wine "$driver" </dev/null >"$work/driver.out" 2>"$work/driver.err"
    driven=$?
    wineserver -k >/dev/null 2>&1
    wait "$program"
    wineserver -p >/dev/null 2>&1 </dev/null
    stop_servers
    sentence=$(sed -n 's/^sentence \(.*\)\r\?$/\1/p' "$work/driver.out" | tr -d '\r')
    elapsed=$(tr -d '\r' <"$work/driver.out" | awk '/^pressed / { p = $2 } /^noticed / { printf "%d", ($2 - p) * 1000 }')
    asked=$(sed -n 's/.*NtSetSystemTime not allowed: difference \(-\?[0-9]*\) ms.*/\1/p' "$work/program.log")
  }

  if [ "$mode" = figures ]; then
    httpsq=$(dirname "$exe")/httpsq.exe
    median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
    : >"$work/with" && : >"$work/without" && : >"$work/errors" && : >"$work/checks" && : >"$work/first"
    for _ in 1 2 3 4 5; do
      press_sync_now 0,0,0,0 0,0,0
      echo "$elapsed" >>"$work/with"
      press_sync_now 0,0,0,0 -
      echo "$elapsed" >>"$work/without"
      press_sync_now - +1h,+1h,+1h
      [ -n "$asked" ] && echo $((asked - 3600000)) >>"$work/errors"
    done
    start_servers - +1h,+1h,+1h
    sites=$(names_of kHttpsTimeSites | head -n 3)
    for _ in 1 2 3 4 5; do
      # The first round alone, as 立即同步 makes it once a server has answered,
      # and the whole check, as when the sites alone tell the time; each
      # after a request of every site, in the same process.
      WINEDEBUG=-all wine "$httpsq" -1 $sites </dev/null 2>/dev/null | tr -d '\r' |
        sed -n 's/.* elapsed \([0-9.]*\) ms/\1/p' >>"$work/first"
      WINEDEBUG=-all wine "$httpsq" $sites </dev/null 2>/dev/null | tr -d '\r' |
        sed -n 's/.* width \([0-9.]*\) .* elapsed \([0-9.]*\) ms/\1 \2/p' >>"$work/checks"
    done
    stop_servers
    awk -v with="$(median <"$work/with")" -v without="$(median <"$work/without")" \
      -v first="$(median <"$work/first")" 'BEGIN {
      printf "sync_press_to_notice_with_sites %d ms\n", with
      printf "sync_press_to_notice_without_sites %d ms\n", without
      printf "https_check_added_first_use %d ms\n", with - without
      printf "https_check_added %.1f ms\n", first }'
    echo "https_only_step_error $(median <"$work/errors") ms (median of $(wc -l <"$work/errors"); all: $(tr '\n' ' ' <"$work/errors"))"
    awk '{ print $1 * 1000 }' "$work/checks" | median | xargs printf 'https_interval_width %.1f ms\n'
    awk '{ print $2 }' "$work/checks" | median | xargs printf 'https_check_narrowed_elapsed %.1f ms\n'
    wineserver -k >/dev/null 2>&1
    exit 0
  fi

  failed=0
  while read -r name sntp sites notice step within; do
    case $name in '#'* | '') continue ;; esac
    if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then
      continue
    fi
    press_sync_now "$sntp" "$sites"
    verdict=passed
    if [ "$driven" -ne 0 ]; then
      verdict="FAILED: the driver could not press 立即同步 and read the notice: $(tr -d '\r' <"$work/driver.err")"
    elif [ "$sentence" != "$notice" ]; then
      verdict="FAILED: the notice says \"$sentence\", not \"$notice\""
    elif [ "$step" = - ] && [ -n "$asked" ]; then
      verdict="FAILED: Wine refused a step of $asked ms"
    elif [ "$step" != - ]; then
      # Wine prints the difference as a 32-bit number of milliseconds.
      verdict=$(awk -v asked="$asked" -v step="$step" -v within="$within" 'BEGIN {
        if (asked == "" || asked ~ / /) { print "FAILED: not one refused step: [" asked "]"; exit }
        want = step * 1000 % 4294967296; if (want >= 2147483648) want -= 4294967296
        error = asked - want
        if (error < -within || error > within) printf "FAILED: step asked %d ms, error %+d ms", asked, error
        else printf "passed, step error %+d ms", error }')
    fi
    echo "https-check: $name: notice \"$sentence\", $elapsed ms after the press, refused steps [${asked//$'\n'/ }] ms: $verdict" >&2
    case $verdict in passed*) ;; *) failed=1 ;; esac
  done < <(cases)
  wineserver -k >/dev/null 2>&1
  exit $failed
fi

mode=cases
if [ "${1:-}" = --figures ]; then
  mode=figures
  shift
fi
[ $# -ge 2 ] || { echo "usage: $0 [--figures] TIMESYNC_EXE DRIVER [CASE...]" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || skip "making a private network namespace needs root"
xwininfo -root >/dev/null 2>&1 || skip "no display"
for tool in unshare ip mount chronyd faketime ntpdig openssl /usr/bin/python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -f /etc/ssl/certs/ca-certificates.crt ] || skip "no system CA bundle to stand in for"
unshare --net --mount --pid --fork --mount-proc true 2>/dev/null ||
  skip "unshare cannot make a private network, mount and process namespace here"
[ -n "${WINEPREFIX:-}" ] || skip "no Wine prefix"

work=$(mktemp -d /tmp/https-check.XXXXXX)
trap 'rm -rf "$work"' EXIT
# chronyd drops its root rights for its own user, which must be able to write here.
if id -u _chrony >/dev/null 2>&1; then
  chown _chrony "$work"
fi

sites=$(names_of kHttpsTimeSites)
{
  echo "127.0.0.1 localhost"
  i=0
  for name in $(names_of kTimeServers); do
    i=$((i + 1))
    echo "127.0.0.$i $name"
  done
  i=0
  for name in $sites; do
    i=$((i + 1))
    echo "127.0.0.$((20 + i)) $name"
  done
} >"$work/hosts"
cat >"$work/chrony.conf.in" <<CONF
local stratum 1
allow 127.0.0.0/8
port 123
bindaddress 127.0.0.@N@
cmdport 0
pidfile @WORK@/chronyd@N@.pid
driftfile @WORK@/chrony@N@.drift
CONF

# The test CAs and the sites' certificates, every site name in each.
(
  cd "$work" || exit 1
  new_ca() {
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 3650 \
      -subj "/CN=timesync test CA $1" -addext basicConstraints=critical,CA:TRUE \
      -addext keyUsage=critical,keyCertSign,cRLSign -keyout "$1-ca.key" -out "$1-ca.crt"
  }
  new_leaf() {
    openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj "/CN=timesync test site" \
      -keyout "$2.key" -out "$2.csr" &&
      ${3:-} openssl x509 -req -in "$2.csr" -CA "$1-ca.crt" -CAkey "$1-ca.key" -set_serial "0x$(openssl rand -hex 8)" \
        -days 30 -extfile leaf.ext -out "$2.crt"
  }
  {
    printf 'subjectAltName='
    printf 'DNS:%s,' $sites | sed 's/,$//'
    printf '\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n'
  } >leaf.ext
  new_ca trusted && new_ca stranger &&
    new_leaf trusted now && new_leaf stranger untrusted &&
    new_leaf trusted future "faketime -f +1826d"
) >"$work/openssl.log" 2>&1 || { cat "$work/openssl.log" >&2; echo "https-check: FAILED: openssl" >&2; exit 1; }
cat /etc/ssl/certs/ca-certificates.crt "$work/trusted-ca.crt" >"$work/bundle.crt"

cp -a "$WINEPREFIX" "$work/wineprefix" || skip "cannot copy the Wine prefix $WINEPREFIX"
export WINEPREFIX=$work/wineprefix
unshare --net --mount --pid --fork --mount-proc "$0" --inside "$work" "$mode" "$@"
