#!/usr/bin/env bash
# Cross-builds Qt's qtbase for Windows x86_64 — Core, Gui, Widgets and the plugins they load — from
# Debian bookworm's own qt6-base source package (its orig tarball with Debian's patch series, then
# the patches of scripts/windows-qt/), with Debian's MinGW-w64 compilers and Debian's host Qt 6
# tools (moc, rcc, uic) through QT_HOST_PATH. The result is a Qt prefix in Parvendo's cache:
#   <cache>/windows-qt/<hash>   <cache> = ${PARVENDO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parvendo}
# where <hash> stands for this script, its patches and the compiler. It is built under
# <hash>.partial and renamed when complete, so an interrupted run never leaves a prefix that looks
# whole; a run that finds the prefix prints it and does nothing else.
# Standard output: the prefix path alone. Standard error: each step with the seconds it took.
# Each step's output is in <cache>/windows-qt/<hash>.logs/STEP.log; a failing step's tail is shown.
# Usage: windows-qt.sh          JOBS sets the build's parallelism (default: every core).
set -euo pipefail

# Debian's packages the build needs; installed when missing.
packages=(
  g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools
  cmake ninja-build ccache patch xz-utils
)
compiler_c=x86_64-w64-mingw32-gcc-posix
compiler_cxx=x86_64-w64-mingw32-g++-posix
# The source: Debian bookworm's qt6-base, whose upstream version is that of the host Qt tools.
source_package=qt6-base
source_version=6.4.2+dfsg-10
qt_version=6.4.2
orig_tarball=qt6-base_6.4.2+dfsg.orig.tar.xz
orig_sha256=4f14b89a9463a540fd84a6718b8519a2297119b454ef547721015a9e9019ae9e
debian_tarball=qt6-base_6.4.2+dfsg-10.debian.tar.xz
debian_sha256=d1a2621b1acb1606db7274ccdb96654564cea04af836c5b86da94e150714d16c

script=$(realpath "${BASH_SOURCE[0]}")
patches_folder=$(dirname "$script")/windows-qt
cache=${PARVENDO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parvendo}
jobs=${JOBS:-$(nproc)}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
. "$(dirname "$script")/deb-src.sh"

say() { echo "windows-qt: $*" >&2; }

install_missing_packages() {
  local missing=() package
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >&2
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# What the result depends on besides the pinned source: this script, its patches, the compiler.
build_hash() {
  {
    cd "$(dirname "$script")"
    sha256sum "${script##*/}"
    find "${patches_folder##*/}" -type f -name '*.patch' -print0 2>/dev/null | sort -z | xargs -0 -r sha256sum
    "$compiler_cxx" -v 2>&1
    dpkg-query -W g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  } | sha256sum | cut -c1-16
}

# The CPU time, user and system, in clock ticks, of this shell's finished child processes and theirs.
children_cpu_ticks() {
  local stat fields
  stat=$(< /proc/$$/stat)
  read -r -a fields <<< "${stat##*) }"
  echo $((fields[13] + fields[14]))
}

# Runs one step, a function, in a subshell that stops at its first failing command, with its output
# in its log; on failure shows the log's tail and stops the script.
step() {
  local name=$1 start=$SECONDS ticks status log=$logs/$1.log
  shift
  say "$name ..."
  ticks=$(children_cpu_ticks)
  set +e
  (set -e; "$@") > "$log" 2>&1
  status=$?
  set -e
  if [ $status -ne 0 ]; then
    say "$name FAILED after $((SECONDS - start)) s; the end of $log:"
    tail -n 40 "$log" >&2
    exit 1
  fi
  say "$name done in $((SECONDS - start)) s, CPU $((($(children_cpu_ticks) - ticks) / $(getconf CLK_TCK))) s"
}

verified() {
  [ -f "$downloads/$1" ] && echo "$2  $downloads/$1" | sha256sum --quiet -c - 2>/dev/null
}

fetch_source() {
  if verified "$orig_tarball" "$orig_sha256" && verified "$debian_tarball" "$debian_sha256"; then
    echo "already downloaded: $orig_tarball $debian_tarball"
    return 0
  fi
  ensure_deb_src || return 1
  apt-cache showsrc "$source_package" 2>/dev/null | grep -qx "Version: $source_version" || $sudo apt-get update -qq
  if ! apt-cache showsrc "$source_package" | grep -qx "Version: $source_version"; then
    echo "apt offers no $source_package $source_version; it offers:"
    apt-cache showsrc "$source_package" | grep '^Version:'
    return 1
  fi
  (cd "$downloads" && apt-get source --download-only -o APT::Sandbox::User=root "$source_package=$source_version")
  verified "$orig_tarball" "$orig_sha256" || { echo "$orig_tarball does not have SHA-256 $orig_sha256"; return 1; }
  verified "$debian_tarball" "$debian_sha256" || { echo "$debian_tarball does not have SHA-256 $debian_sha256"; return 1; }
}

# The orig tarball, Debian's patch series over it, then ours in name order.
unpack_source() {
  mkdir -p "$partial/source" "$partial/debian"
  tar -xf "$downloads/$orig_tarball" -C "$partial/source" --strip-components=1
  tar -xf "$downloads/$debian_tarball" -C "$partial/debian" --strip-components=1
  local name
  while read -r name _; do
    echo "Debian: $name"
    patch -d "$partial/source" -p1 --forward --batch < "$partial/debian/patches/$name"
  done < <(grep -vE '^[[:space:]]*(#|$)' "$partial/debian/patches/series")
  for name in "$patches_folder"/*.patch; do
    [ -e "$name" ] || continue
    echo "Parvendo: ${name##*/}"
    patch -d "$partial/source" -p1 --forward --batch < "$name"
  done
}

# Why each option:
#   cross compiling: the Windows system, Debian's MinGW-w64 compilers and resource compiler, and
#     libraries and headers only from the MinGW sysroot, so nothing of the Linux system leaks in;
#     pkg-config off for the same reason.
#   QT_HOST_PATH: moc, rcc, uic and the other build tools are Debian's host Qt of the same version.
#   release, shared libraries: Parvendo's window is a DLL that the launcher loads, over Qt's DLLs.
#   modules: Core, Gui and Widgets only; no Network, Sql, Testlib, PrintSupport, DBus, Concurrent,
#     Xml, no OpenGL at all (the widgets paint with the raster engine), no examples or tests.
#   Direct2D stays on: Qt builds its DirectWrite font engine (colour fonts, hinting) only with it,
#     and the platform plugin, finding DirectWrite 3, expects that engine.
#   androiddeployqt: Debian's cross patch would otherwise enable it in a cross build.
#   third-party libraries: Qt's bundled zlib, libpng, FreeType, HarfBuzz, PCRE2 and
#     double-conversion; no ICU (Windows' own collation and code pages serve), no zstd, no JPEG
#     or GIF plugin (the window shows PNG and ICO files).
#   tablet events: they need Wintab's header, which Debian's repacked source leaves out.
configure_qt() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -G Ninja -S "$partial/source" -B "$partial/build" \
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64 \
    -DCMAKE_C_COMPILER="$compiler_c" -DCMAKE_CXX_COMPILER="$compiler_cxx" \
    -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres \
    -DCMAKE_FIND_ROOT_PATH=/usr/x86_64-w64-mingw32 \
    -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY \
    -DFEATURE_pkg_config=OFF \
    "${launcher[@]}" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_testlib=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DINPUT_opengl=no \
    -DFEATURE_androiddeployqt=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
    -DFEATURE_tabletevent=OFF
}

build_qt() {
  # Qt compiles with precompiled headers, which ccache caches only with these allowances; paths
  # taken relative to the build's folder keep the cache valid for a build of another hash.
  CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros,include_file_mtime,include_file_ctime \
    CCACHE_BASEDIR=$partial \
    cmake --build "$partial/build" --parallel "$jobs"
}

install_qt() {
  DESTDIR="$partial/stage" cmake --install "$partial/build"
  local file
  for file in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll plugins/platforms/qwindows.dll \
              lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake; do
    [ -f "$partial/stage$prefix/$file" ] || { echo "the install lacks $file"; return 1; }
  done
}

main() {
  # The Windows build uses the host's tools, which must be of the same Qt version.
  host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)
  command -v "$compiler_cxx" >/dev/null && [ -n "$host_version" ] || install_missing_packages
  hash=$(build_hash)
  prefix=$cache/windows-qt/$hash
  if [ -d "$prefix" ]; then
    echo "$prefix"
    exit 0
  fi

  mkdir -p "$cache/windows-qt" "$cache/downloads"
  exec 9> "$prefix.lock"
  flock 9
  if [ -d "$prefix" ]; then  # another run finished it meanwhile
    echo "$prefix"
    exit 0
  fi
  install_missing_packages
  host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
  if [[ $host_version != "$qt_version"+* ]]; then
    say "the host Qt tools are $host_version; this Windows Qt is $qt_version and needs host tools of that version"
    exit 1
  fi

  # What interrupted runs left, of this build or of others whose lock no run holds.
  for stale in "$cache"/windows-qt/*.partial; do
    [ -d "$stale" ] && [ "$stale" != "$prefix.partial" ] || continue
    (flock -n 8 && rm -rf "$stale" || true) 8> "${stale%.partial}.lock"
  done
  downloads=$cache/downloads
  partial=$prefix.partial
  logs=$prefix.logs
  rm -rf "$partial" "$logs"
  mkdir -p "$partial" "$logs"
  say "building Qt $qt_version for Windows into $prefix with $jobs jobs"
  start=$SECONDS
  step fetch fetch_source
  step unpack unpack_source
  step configure configure_qt
  step build build_qt
  step install install_qt
  mv "$partial/stage$prefix" "$prefix"
  rm -rf "$partial"
  say "Qt for Windows is ready in $((SECONDS - start)) s"
  echo "$prefix"
}

# The whole file is read before anything runs, so that a change to it during a build cannot
# derail that build.
main "$@"
exit
