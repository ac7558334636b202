#!/usr/bin/env bash
# Parvendo for Windows, built and tried here: cross-builds the engine, parvendo.exe and the suites
# with MinGW-w64 against the libraries of scripts/windows-deps.sh, runs the suites under Wine,
# then real jobs of parvendo.exe under Wine, checked from the Linux build (tests/wine).
# Wine's prefix is Parvendo's own in the cache, made at the first run.
# Usage: windows-test.sh WINDOWS_BUILD LINUX_BUILD [JOBS] [WERROR]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$1
linux_build=$(cd "$2" && pwd)
jobs=${3:-$(nproc)}
werror=${4:-OFF}
cache=${PARVENDO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parvendo}
export WINEPREFIX=${WINEPREFIX:-$cache/wine}
export WINEDEBUG=-all
wine=${PARVENDO_WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
wineserver=${PARVENDO_WINESERVER:-$(command -v wineserver || echo /usr/lib/wine/wineserver64)}

started=$SECONDS
prefix=$(bash "$root/scripts/windows-deps.sh")

# One Wine server for the whole run, and Wine's own services up before any test starts: ctest
# would otherwise wait on the pipes of the services the first program starts.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "windows-test: making Wine's prefix $WINEPREFIX" >&2
  WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot --init >/dev/null 2>&1
fi
# A server already running for the prefix (another run's) is used as it is and left running.
if "$wineserver" -p 2>/dev/null; then
  trap '"$wineserver" -k 2>/dev/null || true' EXIT
fi
"$root/scripts/wine-run.sh" cmd /c exit >/dev/null 2>&1 </dev/null || true

# pkg-config's answers stay in CMake's cache, so a build folder made against other libraries starts afresh.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qxF "PARVENDO_WINDOWS_DEPS:PATH=$prefix" "$build/CMakeCache.txt"; then
  rm -f "$build/CMakeCache.txt"
fi
compiler_cache=()
command -v ccache >/dev/null && compiler_cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW.cmake" -DPARVENDO_WINDOWS_DEPS="$prefix" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARVENDO_WITH_GUI=OFF -DPARVENDO_BUILD_BENCH=OFF \
      -DPARVENDO_WERROR="$werror" "${compiler_cache[@]}" >/dev/null
cmake --build "$build" -j "$jobs" >"$build/build.log" 2>&1 || { tail -50 "$build/build.log"; exit 1; }
echo "windows-test: cross-built in $((SECONDS - started)) s" >&2

status=0
(cd "$build" && ctest --output-on-failure -j "$jobs") || status=1
PARVENDO_WINDOWS_BUILD=$(cd "$build" && pwd) "$linux_build/tests/windows_job_tests" || status=1
echo "windows-test: $((SECONDS - started)) s in all" >&2
exit $status
