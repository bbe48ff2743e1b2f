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

# Wine's Tahoma has no CJK glyphs: link a font that has them. WenQuanYi Micro
# Hei draws 12-pixel text cleanly, where Zen Hei loses strokes.
cjk_font='wqy-microhei.ttc,WenQuanYi Micro Hei'

# The template records the linked font: a template made with another is made anew.
if [ "$(cat "$template/.complete" 2>/dev/null)" != "$cjk_font" ]; then
  rm -rf "$template"
  WINEPREFIX=$template wineboot -i >/dev/null 2>&1
  WINEPREFIX=$template wine reg add \
    'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d "$cjk_font" /f >/dev/null 2>&1
  WINEPREFIX=$template wineserver -w
  printf '%s' "$cjk_font" >"$template/.complete"
fi

# A kept prefix is made anew too when it links another font than the template.
if [ "${2:-}" != "--keep" ] || [ "$(cat "$target/.complete" 2>/dev/null)" != "$cjk_font" ]; then
  WINEPREFIX=$target wineserver -k >/dev/null 2>&1 || true
  rm -rf "$target"
  cp -a "$template" "$target"
fi
