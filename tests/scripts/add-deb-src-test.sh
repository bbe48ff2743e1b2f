#!/usr/bin/env bash
# add-deb-src-test.sh ADD_DEB_SRC
#
# Runs the source-entry script on made-up apt folders: deb822 files and
# one-line lists get source twins of their enabled binary entries only, an
# existing source entry leaves everything alone, and a folder without any
# binary entry stops the script with a message and writes nothing.
set -uo pipefail
script=$1
failures=0

fail() {
  echo "add-deb-src-test: FAILED: $*" >&2
  failures=$((failures + 1))
}

work=$(mktemp -d /tmp/add-deb-src-test.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A fresh apt folder named $1.
apt_folder() {
  mkdir -p "$work/$1/sources.list.d"
  echo "$work/$1"
}

# deb822 sources with an enabled, a disabled and a source-only stanza, plus a
# one-line list with options, a comment and a source line that is commented out.
apt=$(apt_folder mixed)
cat >"$apt/sources.list.d/archive.sources" <<'SOURCES'
# The archive.
Types: deb
URIs: http://archive.test/debian
Suites: stable stable-updates
Components: main
Signed-By: /usr/share/keyrings/archive.gpg

Types: deb
URIs: http://disabled.test/debian
Suites: stable
Components: main
Enabled: no
SOURCES
cat >"$apt/sources.list" <<'LIST'
# deb http://commented.test/debian stable main
deb [arch=amd64 signed-by=/k.gpg] http://list.test/debian stable main contrib
# deb-src http://list.test/debian stable main
LIST
"$script" --check "$apt" && fail "a folder without source entries passes the check"
"$script" "$apt" || fail "the script failed on binary entries"
twins=$apt/sources.list.d/timesync-deb-src.sources
list=$apt/sources.list.d/timesync-deb-src.list
expected_twins='Types: deb-src
URIs: http://archive.test/debian
Suites: stable stable-updates
Components: main
Signed-By: /usr/share/keyrings/archive.gpg'
[ "$(grep -v '^#' "$twins" 2>/dev/null)" = "$expected_twins" ] ||
  fail "deb822 twins are wrong: $(cat "$twins" 2>/dev/null)"
[ "$(grep -v '^#' "$list" 2>/dev/null)" = \
  'deb-src [arch=amd64 signed-by=/k.gpg] http://list.test/debian stable main contrib' ] ||
  fail "one-line twins are wrong: $(cat "$list" 2>/dev/null)"
"$script" --check "$apt" || fail "the twins do not pass the check"
before=$(cat "$twins" "$list")
"$script" "$apt" || fail "a second run failed"
[ "$(cat "$twins" "$list")" = "$before" ] || fail "a second run changed the twins"

# A machine with its own source entry (a stanza of both types) is left alone.
apt=$(apt_folder existing)
printf 'Types: deb deb-src\nURIs: http://both.test/debian\nSuites: stable\nComponents: main\n' \
  >"$apt/sources.list.d/both.sources"
"$script" --check "$apt" || fail "an existing source stanza does not pass the check"
"$script" "$apt" || fail "the script failed with a source entry present"
[ -z "$(ls "$apt/sources.list.d" | grep timesync)" ] || fail "twins were written beside a source entry"

# Only *.list files and no sources.list.
apt=$(apt_folder listonly)
echo 'deb http://only.test/debian stable main' >"$apt/sources.list.d/only.list"
"$script" "$apt" || fail "the script failed on a *.list file"
[ "$(grep -v '^#' "$apt/sources.list.d/timesync-deb-src.list" 2>/dev/null)" = \
  'deb-src http://only.test/debian stable main' ] || fail "the *.list twin is wrong"

# Nothing to derive from: a clear message, a failure, no file.
apt=$(apt_folder empty)
echo '# deb http://commented.test/debian stable main' >"$apt/sources.list"
printf 'Types: deb\nURIs: http://off.test/debian\nSuites: s\nComponents: main\nEnabled: no\n' \
  >"$apt/sources.list.d/off.sources"
message=$("$script" "$apt" 2>&1) && fail "the script succeeded without any binary entry"
grep -q 'no package archive' <<<"$message" || fail "no clear message: $message"
[ -z "$(ls "$apt/sources.list.d" | grep timesync)" ] || fail "a file was written without any entry"

# The script names no archive of its own.
grep -Eq 'https?://' "$script" && fail "the script contains an archive address"

[ "$failures" -eq 0 ] || exit 1
echo "add-deb-src-test: passed" >&2
