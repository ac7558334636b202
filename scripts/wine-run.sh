#!/usr/bin/env bash
# Runs a program of the Windows cross build under Wine, as CMake's emulator for the build's own
# tools and for the suites: Wine's prefix is Parvendo's own in the cache (made by windows-test.sh),
# the MinGW runtime and each folder given with --dll-folder are on Wine's DLL path, and Wine's own
# chatter is off. Usage: wine-run.sh [--dll-folder FOLDER]... PROGRAM.exe [ARGUMENT]...
set -euo pipefail

cache=${PARVENDO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parvendo}
export WINEPREFIX=${WINEPREFIX:-$cache/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# Wine would offer to install its .NET and HTML engines, which nothing here uses.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
wine=${PARVENDO_WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}

runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
folders=("$runtime" /usr/x86_64-w64-mingw32/lib)
while [ "${1:-}" = --dll-folder ]; do
  folders+=("$2")
  shift 2
done
path=
for folder in "${folders[@]}"; do
  path+="Z:${folder//\//\\};"
done
export WINEPATH="$path${WINEPATH:-}"
exec "$wine" "$@"
