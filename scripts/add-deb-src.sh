#!/usr/bin/env bash
# add-deb-src.sh [--check] [APT_DIR]
#
# Makes source packages (deb-src) available from the archives the machine
# already uses, for fetching TinyXML's patched Debian source: every enabled
# binary entry ("deb") of APT_DIR (default /etc/apt) gets a source twin with
# the same addresses, suites, components and options, in deb822 files
# (*.sources) as in one-line lists (sources.list, *.list). No address is made
# up: without any binary entry it stops with a message.
#
# Nothing is written when an enabled source entry exists already. With
# --check it only tells, by its exit code, whether one exists.
set -euo pipefail
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
apt=${1:-/etc/apt}
shopt -s nullglob
one_line_files=("$apt"/sources.list "$apt"/sources.list.d/*.list)
[ -f "$apt/sources.list" ] || one_line_files=("${one_line_files[@]:1}")
deb822_files=("$apt"/sources.list.d/*.sources)
twin_sources=$apt/sources.list.d/timesync-deb-src.sources
twin_list=$apt/sources.list.d/timesync-deb-src.list

# The enabled deb822 stanzas of the files whose Types has the given type, with
# their Types line replaced by "Types: RENAME" when RENAME is given.
deb822_stanzas() {
  local type=$1 rename=${2:-}
  [ ${#deb822_files[@]} -gt 0 ] || return 0
  awk -v type="$type" -v rename="$rename" '
    BEGIN { RS = ""; FS = "\n" }
    {
      types = ""; enabled = 1
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^Types:/) types = substr($i, 7) " "
        if (tolower($i) ~ /^enabled:[ \t]*no/) enabled = 0
      }
      if (!enabled || types !~ ("[ \t]" type "[ \t]")) next
      if (printed++) print ""
      for (i = 1; i <= NF; i++)
        print (rename != "" && $i ~ /^Types:/) ? "Types: " rename : $i
    }' "${deb822_files[@]}"
}

# The one-line entries of the given type.
one_line_entries() {
  local type=$1
  [ ${#one_line_files[@]} -gt 0 ] || return 0
  cat -- "${one_line_files[@]}" | grep -E "^[[:space:]]*$type[[:space:]]" || true
}

if [ -n "$(deb822_stanzas deb-src)$(one_line_entries deb-src)" ]; then
  exit 0
fi
if [ "$check" -eq 1 ]; then
  exit 1
fi

stanzas=$(deb822_stanzas deb deb-src)
entries=$(one_line_entries deb | sed -E 's/^([[:space:]]*)deb([[:space:]])/\1deb-src\2/')
if [ -z "$stanzas$entries" ]; then
  echo "add-deb-src: $apt names no package archive (no enabled \"deb\" entry in" \
    "sources.list, sources.list.d/*.list or sources.list.d/*.sources)." >&2
  echo "add-deb-src: configure the machine's Debian archive first; no address is assumed." >&2
  exit 1
fi
if [ -n "$stanzas" ]; then
  printf '# Source twins of the binary entries, for apt-get source.\n%s\n' "$stanzas" >"$twin_sources"
fi
if [ -n "$entries" ]; then
  printf '# Source twins of the binary entries, for apt-get source.\n%s\n' "$entries" >"$twin_list"
fi
