# Sourced by the scripts that cross-build Parvendo for Windows (windows-test.sh, windows-window.sh).
#   windows_build BUILD JOBS WERROR DEPS QT [TARGET]...
#     configures BUILD with cmake/MinGW.cmake against the libraries' prefix DEPS (scripts/windows-deps.sh)
#     and, when QT is not empty, with the window against Qt's prefix QT (scripts/windows-qt.sh);
#     without QT the window is left out. Then builds the TARGETs, or everything, with the build's
#     output in BUILD/build.log, whose end is shown when the build fails.
windows_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

windows_build() {
  local build=$1 jobs=$2 werror=$3 deps=$4 qt=$5
  shift 5
  local gui=OFF targets=() compiler_cache=()
  [ -n "$qt" ] && gui=ON
  [ $# -gt 0 ] && targets=(--target "$@")
  # pkg-config's and find_package's answers stay in CMake's cache, so a build folder made against
  # other prefixes starts afresh.
  if [ -f "$build/CMakeCache.txt" ] &&
     ! { grep -qxF "PARVENDO_WINDOWS_DEPS:PATH=$deps" "$build/CMakeCache.txt" &&
         grep -qxF "PARVENDO_WINDOWS_QT:PATH=$qt" "$build/CMakeCache.txt"; }; then
    rm -f "$build/CMakeCache.txt"
  fi
  command -v ccache >/dev/null && compiler_cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$windows_source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$windows_source/cmake/MinGW.cmake" \
        -DPARVENDO_WINDOWS_DEPS="$deps" -DPARVENDO_WINDOWS_QT="$qt" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARVENDO_WITH_GUI=$gui -DPARVENDO_BUILD_BENCH=OFF \
        -DPARVENDO_WERROR="$werror" "${compiler_cache[@]}" >/dev/null
  cmake --build "$build" -j "$jobs" "${targets[@]}" >"$build/build.log" 2>&1 || { tail -50 "$build/build.log"; return 1; }
}
