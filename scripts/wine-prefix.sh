#!/usr/bin/env bash
# Makes a private Wine prefix at $1, fresh from a template that is created once
# per build tree. Never touches ~/.wine.
set -euo pipefail
target=$1
build=$(dirname "$target")
template=$build/wine-template

export WINEDEBUG=-all
# No Mono or Gecko installers: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -f "$template/.complete" ]; then
  rm -rf "$template"
  WINEPREFIX=$template wineboot -i >/dev/null 2>&1
  # Wine's Tahoma has no CJK glyphs: link a font that has them.
  WINEPREFIX=$template wine reg add \
    'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d 'wqy-zenhei.ttc,WenQuanYi Zen Hei' /f >/dev/null 2>&1
  WINEPREFIX=$template wineserver -w
  touch "$template/.complete"
fi

if [ "${2:-}" != "--keep" ] || [ ! -d "$target" ]; then
  WINEPREFIX=$target wineserver -k >/dev/null 2>&1 || true
  rm -rf "$target"
  cp -a "$template" "$target"
fi
