#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, as root.
# Quick when everything is already present.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

packages=(
  g++-mingw-w64-i686 binutils-mingw-w64-i686 cmake make
  wine wine32:i386 xvfb xauth imagemagick x11-apps x11-utils fonts-wqy-microhei
  googletest dpkg-dev clang libclang-rt-14-dev
  chrony ntpsec-ntpdig faketime iproute2 util-linux
  python3 openssl ca-certificates
)

have_all() {
  dpkg --print-foreign-architectures | grep -qx i386 || return 1
  local p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || return 1
  done
  "$here/add-deb-src.sh" --check || return 1
}

if have_all; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages; run as root" >&2
  exit 1
fi

dpkg --add-architecture i386

# Source entries let the build fetch TinyXML's patched Debian source package:
# twins of the machine's own package sources, never an address of our own.
"$here/add-deb-src.sh"

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${packages[@]}"
# chrony's package may start the system daemon; tests run their own in a private
# namespace, and nothing here may adjust the machine's clock.
systemctl disable --now chrony >/dev/null 2>&1 || service chrony stop >/dev/null 2>&1 || true
if [ -s /run/chrony/chronyd.pid ]; then
  kill "$(cat /run/chrony/chronyd.pid)" >/dev/null 2>&1 || true
fi
