#!/usr/bin/env bash
# release-symbols.sh OBJDUMP OBJCOPY TIMESYNC_EXE SYMBOLS_FILE
#
# The shipped program of a release build carries no symbol table, only a debug
# link naming the file that keeps its symbols; that file has them and belongs
# to this very build (its debug link checksum matches).
set -uo pipefail
objdump=$1
objcopy=$2
exe=$3
symbols=$4

fail() {
  echo "release-symbols: FAILED: $*" >&2
  exit 1
}

shipped=$("$objdump" -t "$exe") || fail "cannot read $exe"
grep -qx 'no symbols' <<<"$shipped" || fail "$exe still has symbols"
[ -f "$symbols" ] || fail "no symbols file $symbols"
kept=$("$objdump" -t "$symbols") || fail "cannot read $symbols"
count=$(grep -c '^\[' <<<"$kept")
[ "$count" -gt 1000 ] || fail "the symbols file holds only $count symbols"
grep -q '_wWinMain@16$' <<<"$kept" || fail "the symbols file lacks wWinMain"
# The link: the file's name, zero-padded to a multiple of four bytes, then the
# CRC-32 of the file, little-endian.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
link=$work/debuglink
"$objcopy" --dump-section ".gnu_debuglink=$link" "$exe" "$work/copy.exe" 2>/dev/null ||
  fail "$exe has no debug link"
name=$(basename "$symbols")
{
  printf '%s' "$name"
  head -c $((4 - ${#name} % 4)) /dev/zero
  # gzip's trailer holds the CRC-32 of its input, little-endian, as the link does.
  gzip -c "$symbols" | tail -c 8 | head -c 4
} >"$work/expected"
cmp -s "$link" "$work/expected" || fail "the debug link does not name the symbols file of this build"
echo "release-symbols: passed ($(stat -c %s "$exe") bytes shipped, $count symbols kept apart)" >&2
