#!/usr/bin/env bash
# autocheck-boot.sh TIMESYNC_EXE STANDIN_RUNTIME SWITCH EXPECTATION
#
# Starts "timesync.exe /autocheck" as the suite does at boot, in the Wine prefix
# $WINEPREFIX, with the reminder switch set to SWITCH and the stand-in runtime
# registered where the program looks for it first. Meant to run inside
# tests/support/with-chronyd.sh, whose server decides the clock error.
#
# EXPECTATION:
#   reminder  the page, answered "not now, never again" (retvalue 0, retChk 1),
#             is asked for once; the switch becomes 0
#   quiet     no page, the runtime is not even loaded, the switch stays
#   off       no page, not one UDP datagram sent, the switch stays 0
# In these the program exits with 0 on its own, without a window (a main
# dialog would keep it running until the time limit).
#   dialog    the page, answered "fix it now, remind again" (retvalue 1,
#             retChk 0), is asked for once; the main window appears on the
#             display and the switch stays
#   userstart while the boot check waits on servers that drop every packet,
#             the program is started by the user: that start exits with 0,
#             the boot check's process opens the main window at once, no page
#             is asked for and the switch stays
set -uo pipefail
exe=$1
runtime=$2
switch=$3
expectation=$4

fail() {
  echo "autocheck-boot: FAILED: $*" >&2
  exit 1
}

windows_path() {
  local path=${1//\//\\}
  echo "Z:$path"
}

# Datagrams sent from this network namespace so far.
udp_sent() {
  awk '/^Udp:/ { if (++n == 2) print $5 }' /proc/net/snmp
}

work=$(mktemp -d /tmp/autocheck-boot.XXXXXX)
trap 'rm -rf "$work"' EXIT
answer='<ZPopRet><BootSet retvalue="0" retChk="1"/></ZPopRet>'
if [ "$expectation" = dialog ] || [ "$expectation" = userstart ]; then
  answer='<ZPopRet><BootSet retvalue="1" retChk="0"/></ZPopRet>'
  xwininfo -root >/dev/null 2>&1 || { echo "autocheck-boot: SKIPPED, no display" >&2; exit 77; }
fi
printf '%s' "$answer" >"$work/answer.xml"
: >"$work/calls.log"
export STANDIN_RUNTIME_ANSWER STANDIN_RUNTIME_LOG
STANDIN_RUNTIME_ANSWER=$(windows_path "$work/answer.xml")
STANDIN_RUNTIME_LOG=$(windows_path "$work/calls.log")

reminder_key='HKLM\Software\Tarnwick\Antivirus'
wine reg add "$reminder_key" /v ReminiSysTimeErr /t REG_DWORD /d "$switch" /reg:32 /f \
  >/dev/null 2>&1 || fail "cannot write the reminder switch"
wine reg add 'HKLM\SOFTWARE\Tarnwick\QNSCommon\QrvEngine\CLASSES_ROOT' /ve \
  /d "$(windows_path "$runtime")" /reg:32 /f >/dev/null 2>&1 || fail "cannot register the runtime"

# Whether a top-level window with the main window's title is on the display.
main_window_shown() {
  xwininfo -root -tree 2>/dev/null | grep -qF '"时间同步"'
}

sent_before=$(udp_sent)
if [ "$expectation" = dialog ] || [ "$expectation" = userstart ]; then
  wine "$exe" /autocheck </dev/null &
  program=$!
  if [ "$expectation" = userstart ]; then
    # The boot check is under way, its first query unanswered.
    sleep 2
    main_window_shown && fail "a window before the user's start"
    timeout 30 wine "$exe" </dev/null
    user_start=$?
    echo "autocheck-boot: the user's start exited with $user_start" >&2
    [ "$user_start" -eq 0 ] || fail "the user's start exited with $user_start"
  fi
  status=1
  for _ in $(seq 120); do
    sleep 0.5
    if main_window_shown; then
      status=0
      break
    fi
  done
  # The main window runs until it is closed: end it, and the prefix's
  # processes with it.
  wineserver -k >/dev/null 2>&1
  wait "$program"
  wineserver -p >/dev/null 2>&1 </dev/null
else
  timeout 120 wine "$exe" /autocheck </dev/null
  status=$?
fi
sent=$(($(udp_sent) - sent_before))

switch_after=$(wine reg query "$reminder_key" /v ReminiSysTimeErr /reg:32 2>/dev/null |
  tr -d '\r' | awk '$1 == "ReminiSysTimeErr" { print $3 }')
[ -n "$switch_after" ] && switch_after=$((switch_after))
echo "autocheck-boot: exit $status, switch $switch -> $switch_after, $sent datagrams sent;" \
  "calls of the runtime:" >&2
sed 's/^/  /' "$work/calls.log" >&2

shown_once="ShowPage page=time_modify_pop.html parameters=[] flag=1 state=intact"
if [ "$expectation" = userstart ]; then
  [ "$status" -eq 0 ] || fail "the main window did not appear"
  [ ! -s "$work/calls.log" ] || fail "the runtime was used"
  [ "$switch_after" = "$switch" ] || fail "the switch is $switch_after, expected $switch"
  echo "autocheck-boot: passed ($expectation)" >&2
  exit 0
fi
if [ "$expectation" = dialog ]; then
  [ "$status" -eq 0 ] || fail "the main window did not appear"
  grep -qxF "$shown_once" "$work/calls.log" || fail "the page was not asked for"
  [ "$(grep -c '^ShowPage' "$work/calls.log")" -eq 1 ] || fail "the page was not asked for once"
  [ "$switch_after" = "$switch" ] || fail "the switch is $switch_after, expected $switch"
  echo "autocheck-boot: passed ($expectation)" >&2
  exit 0
fi
[ "$status" -eq 0 ] || fail "exit code $status, expected 0 without a window"
case $expectation in
  reminder)
    [ "$(grep -c '^ShowPage' "$work/calls.log")" -eq 1 ] || fail "the page was not asked for once"
    grep -qxF "$shown_once" "$work/calls.log" || fail "the page was asked for wrongly"
    [ "$(tail -n 1 "$work/calls.log")" = ZvCoUninitialize ] || fail "the runtime was not uninitialised last"
    [ "$switch_after" = 0 ] || fail "the switch is $switch_after, expected 0"
    [ "$sent" -gt 0 ] || fail "no datagram was sent"
    ;;
  quiet)
    [ ! -s "$work/calls.log" ] || fail "the runtime was used"
    [ "$switch_after" = "$switch" ] || fail "the switch is $switch_after, expected $switch"
    [ "$sent" -gt 0 ] || fail "no datagram was sent"
    ;;
  off)
    [ ! -s "$work/calls.log" ] || fail "the runtime was used"
    [ "$switch_after" = 0 ] || fail "the switch is $switch_after, expected 0"
    [ "$sent" -eq 0 ] || fail "$sent datagrams were sent"
    ;;
  *)
    fail "unknown expectation $expectation"
    ;;
esac
echo "autocheck-boot: passed ($expectation)" >&2
