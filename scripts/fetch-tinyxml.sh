#!/usr/bin/env bash
# Fetches Debian's TinyXML 2.6.2 source package, with Debian's patches applied,
# into the directory given as the first argument. Does nothing when it is there.
set -euo pipefail
dest=$1
[ -f "$dest/tinyxml.cpp" ] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
( cd "$work" && apt-get source -q tinyxml >"$work/log" 2>&1 ) || { cat "$work/log" >&2; exit 1; }
tree=$(find "$work" -maxdepth 1 -type d -name 'tinyxml-*' | head -n 1)
[ -f "$tree/tinyxml.cpp" ] || { echo "fetch-tinyxml: no source tree unpacked" >&2; exit 1; }
mkdir -p "$(dirname "$dest")"
rm -rf "$dest"
mv "$tree" "$dest"
