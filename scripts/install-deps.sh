#!/usr/bin/env bash
# Installs every Debian package Parvendo builds, runs and tests with.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  ca-certificates libcurl4-openssl-dev libgumbo-dev libuchardet-dev libpugixml-dev libzip-dev libstb-dev
  qt6-base-dev libgl-dev xdg-utils
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libxlsxwriter-dev
  libreoffice-writer-nogui poppler-utils fonts-noto-cjk
  xvfb xauth librsvg2-bin icoutils
  clang libclang-rt-14-dev
  g++-mingw-w64-x86-64-posix jq
  libz-mingw-w64-dev ninja-build curl
  ccache wine64
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
