#!/usr/bin/env bash
# Configures (once) and builds the platform-free pieces natively with clang,
# under AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer, into
# $BUILD_DIR/native (default: build/native): their table tests and the fuzz
# targets of tests/fuzz/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
native=$build/native

if [ ! -f "$native/CMakeCache.txt" ]; then
  # TinyXML's source is shared with the Windows build, fetched once.
  CC=clang CXX=clang++ cmake -S "$root/tests/fuzz" -B "$native" \
    -DTINYXML_SOURCE_DIR="$build/_deps/tinyxml" >/dev/null
fi
cmake --build "$native" -j "$(nproc)"
