#!/usr/bin/env bash
# Runs CTest with one wineserver kept alive for the whole batch.
set -uo pipefail
build=$1
shift
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all
wineserver -p
# Start Wine's own services now, detached from CTest's output pipes: a service
# started by the first test would otherwise keep that test's pipe open forever.
wineboot >/dev/null 2>&1 </dev/null
ctest --test-dir "$build" --output-on-failure "$@"
rc=$?
wineserver -k >/dev/null 2>&1
exit $rc
