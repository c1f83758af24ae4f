#!/usr/bin/env bash
# Installs what building and testing Quorvel needs on Debian 12, only what is missing.
# Called by `make demo` and `make test`; safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

debs=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev clang-format
  libcurl4-openssl-dev libssl-dev openssl nlohmann-json3-dev libpugixml-dev libpcre2-dev
  libbrotli-dev brotli libsqlite3-dev sqlite3 libsecret-1-dev libsecret-tools libwebkit2gtk-4.1-dev
  libcpp-httplib-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  zbar-tools chromium xvfb xauth dbus dbus-x11 gnome-keyring
  iputils-ping traceroute wireless-tools iproute2
  fonts-symbola
)
# Node.js may come from another source than Debian (it then ships its own npm).
command -v npm >/dev/null 2>&1 || debs+=(nodejs npm)

missing=()
for p in "${debs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

for dir in ui e2e; do
  [ -f "$dir/package.json" ] || continue
  stamp=$dir/node_modules/.install-stamp
  if [ ! -f "$stamp" ] || [ "$dir/package.json" -nt "$stamp" ] || [ "$dir/package-lock.json" -nt "$stamp" ]; then
    echo "install-deps: installing the npm packages of $dir"
    if [ -f "$dir/package-lock.json" ]; then
      (cd "$dir" && npm ci --no-audit --no-fund)
    else
      (cd "$dir" && npm install --no-audit --no-fund)
    fi
    touch "$stamp"
  fi
done
