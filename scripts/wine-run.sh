#!/usr/bin/env bash
# Runs a program of the Windows cross build under Wine, as CMake's emulator for the build's own
# tools and for the suites: Wine's prefix is Parvendo's own in the cache (scripts/wine-prefix.sh),
# the MinGW runtime and each folder given with --dll-folder are on Wine's DLL path, and Wine's own
# chatter is off. Usage: wine-run.sh [--dll-folder FOLDER]... PROGRAM.exe [ARGUMENT]...
set -euo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
# Wine would offer to install its .NET and HTML engines, which nothing here uses.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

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

# Once in a few thousand starts on a loaded machine, Wine ends a program at once with status 1
# and no output (seen on two cores while compiling, and on a CI machine). A suite's listing of its
# tests (CMake's test discovery, after each link) always prints something, so a silent failure of
# it is that and is run again; ctest runs a failed test once more itself (windows-test.sh).
if [[ " $* " == *" --gtest_list_tests "* ]]; then
  status=0
  for attempt in 1 2 3; do
    if listing=$("$wine" "$@"); then
      printf '%s\n' "$listing"
      exit 0
    else
      status=$?
    fi
    if [ -n "$listing" ]; then
      printf '%s\n' "$listing"
      exit "$status"
    fi
    echo "wine-run: $(basename "$1") ended with status $status and no output (attempt $attempt of 3)" >&2
  done
  exit "$status"
fi
exec "$wine" "$@"
