#!/usr/bin/env bash
# at-dpi.sh DPI PROGRAM [ARGUMENTS...]
#
# Runs a Windows test program under Wine with the prefix's screen at DPI dots
# per inch (LogPixels, as the display settings keep it), then puts the
# prefix's setting back as it was. The tests take turns on the prefix, so no
# other test sees the changed scale.
set -uo pipefail
dpi=$1
shift
keys=('HKCU\Control Panel\Desktop'
      'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts')
saved=()
for key in "${keys[@]}"; do
  saved+=("$(wine reg query "$key" /v LogPixels 2>/dev/null | tr -d '\r' |
             awk '$1 == "LogPixels" { print $3 }')")
done
restore() {
  for i in "${!keys[@]}"; do
    if [ -n "${saved[$i]}" ]; then
      wine reg add "${keys[$i]}" /v LogPixels /t REG_DWORD /d $((saved[i])) /f
    else
      wine reg delete "${keys[$i]}" /v LogPixels /f
    fi >/dev/null 2>&1
  done
}
trap restore EXIT
for key in "${keys[@]}"; do
  wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
done
wine "$@"
