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
# Two at a time: the Wine tests take turns among themselves (RESOURCE_LOCK),
# the native ones run beside them.
ctest --test-dir "$build" --output-on-failure -j 2 "$@"
rc=$?
wineserver -k >/dev/null 2>&1
exit $rc
