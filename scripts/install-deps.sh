#!/usr/bin/env bash
# Installs every Debian package Parvendo builds, runs and tests with: those of cmake/dependencies.txt.
# Idempotent and quiet when everything is already there.
set -euo pipefail

list=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/dependencies.txt

packages=()
while read -r name _ _ _ debian extra; do
  [[ -z $name || $name == \#* ]] && continue
  if [ -z "$debian" ] || [ -n "$extra" ]; then
    echo "$list: a row has five columns (name, for, found by, vcpkg, debian), not the row of $name" >&2
    exit 1
  fi
  [ "$debian" = - ] && continue
  IFS=, read -ra row_packages <<<"$debian"
  packages+=("${row_packages[@]}")
done <"$list"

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
