#!/usr/bin/env bash
# planted-libraries.sh TIMESYNC_EXE PLANTED_DIR start|autocheck
#
# Copies the program into a fresh folder beside libraries named like the system
# libraries it uses (bcrypt, msimg32, uxtheme, gdiplus), each of which leaves
# "<name>.dll.loaded" beside itself when loaded, and lets Wine prefer such
# files to its own. First a probe that loads them by bare name shows that the
# planting works; then the program starts, plainly (until its main window has
# been on the display for a while) or as the suite starts it at boot
# (/autocheck, to its end). Neither start may load one of them. Meant to run
# inside tests/support/with-chronyd.sh, so that the program's time queries stay
# in a private network.
set -uo pipefail
exe=$1
planted=$2
start=$3

fail() {
  echo "planted-libraries: FAILED: $*" >&2
  exit 1
}

libraries=(bcrypt msimg32 uxtheme gdiplus)
work=$(mktemp -d /tmp/planted-libraries.XXXXXX)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/timesync.exe" || fail "cannot copy the program"
for library in "${libraries[@]}"; do
  cp "$planted/$library.dll" "$work/" || fail "cannot copy the planted $library.dll"
done
cp "$planted/planted_probe.exe" "$work/" || fail "cannot copy the probe"
export WINEDLLOVERRIDES="bcrypt,msimg32,uxtheme,gdiplus=n,b"

markers() {
  (cd "$work" && ls -- *.loaded 2>/dev/null | tr '\n' ' ')
}

(cd "$work" && wine ./planted_probe.exe </dev/null)
for library in "${libraries[@]}"; do
  [ -e "$work/$library.dll.loaded" ] || fail "the probe did not load the planted $library.dll"
done
rm -f "$work"/*.loaded

main_window_shown() {
  xwininfo -root -tree 2>/dev/null | grep -qF '"时间同步"'
}

case $start in
  start)
    xwininfo -root >/dev/null 2>&1 || { echo "planted-libraries: SKIPPED, no display" >&2; exit 77; }
    (cd "$work" && exec wine ./timesync.exe </dev/null) &
    program=$!
    shown=1
    for _ in $(seq 120); do
      sleep 0.5
      if main_window_shown; then
        shown=0
        break
      fi
    done
    # Let it paint, sync and draw its pictures, then end the prefix's processes.
    sleep 3
    wineserver -k >/dev/null 2>&1
    wait "$program"
    wineserver -p >/dev/null 2>&1 </dev/null
    [ "$shown" -eq 0 ] || fail "the main window did not appear"
    ;;
  autocheck)
    wine reg add 'HKLM\Software\Tarnwick\Antivirus' /v ReminiSysTimeErr /t REG_DWORD /d 1 \
      /reg:32 /f >/dev/null 2>&1 || fail "cannot write the reminder switch"
    (cd "$work" && timeout 120 wine ./timesync.exe /autocheck </dev/null)
    status=$?
    [ "$status" -eq 0 ] || fail "the boot start ended with $status"
    ;;
  *)
    fail "unknown start $start"
    ;;
esac
loaded=$(markers)
[ -z "$loaded" ] || fail "the program loaded planted libraries: $loaded"
echo "planted-libraries: passed ($start)" >&2
