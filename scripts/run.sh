#!/usr/bin/env bash
# Installs what is missing, builds, and starts timesync.exe under Wine in a private
# prefix: on $DISPLAY when there is one, else on a virtual display. Leaves a
# screenshot and says where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build
shot=${SCREENSHOT:-$build/timesync-screenshot.png}

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
"$root/scripts/wine-prefix.sh" "$build/wineprefix-run" --keep

export WINEPREFIX=$build/wineprefix-run WINEDEBUG=-all
exe=$build/bin/timesync.exe

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  wine "$exe" "$@" &
  app=$!
  sleep 6
  import -window root "$shot"
  echo "Screenshot: $shot"
  echo "timesync.exe is running on $DISPLAY; close its window to end."
  wait "$app" || true
else
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    wine "$1" "${@:3}" &
    sleep 8
    import -window root "$2"
    wineserver -k' _ "$exe" "$shot" "$@"
  echo "Screenshot: $shot"
fi
