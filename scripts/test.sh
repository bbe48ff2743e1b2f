#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest under Wine,
# in a private prefix created for this run, on a virtual display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
"$root/scripts/native-build.sh"
"$root/scripts/wine-prefix.sh" "$build/wineprefix"

exec xvfb-run -a -s "-screen 0 1024x768x24" "$root/scripts/ctest-in-prefix.sh" "$build" "$@"
