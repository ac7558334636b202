#!/usr/bin/env bash
# Builds the engine's third-party libraries for Windows (x86_64-w64-mingw32, Debian's MinGW-w64
# with POSIX threads) from Debian's source tarballs, as static libraries in one prefix, and
# prints that prefix's absolute path as the only line on standard output. Progress goes to
# standard error, each library's build log to a file in the cache; the exit status is non-zero
# on any failure.
#
# The prefix is <cache>/windows-deps/<recipe hash>, where <cache> is
# ${PARVENDO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parvendo} and the hash covers this script,
# the tarballs' pins (scripts/debian-tarballs.sh), scripts/windows-deps/, cmake/MinGW.cmake and the
# compilers' versions: while none of them changes, a run finds the prefix and does nothing more.
# It holds include/, lib/*.a, lib/pkgconfig/*.pc (each named as Debian's -dev package names it,
# with Libs complete for a static link: plain `pkg-config --libs` is enough) and lib/cmake/ (GTest
# among them, for find_package(GTest)). zlib is not built: lib/libz.a links to Debian's libz-mingw-w64-dev, so
# -lz links zlib statically too. A program needs only the MinGW runtime DLLs beside it.
#
# Environment: JOBS (parallel compile jobs, default: all cores), PARVENDO_CACHE, XDG_CACHE_HOME.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
recipe=$root/scripts/windows-deps
toolchain=$root/cmake/MinGW.cmake
cache=${PARVENDO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parvendo}
jobs=${JOBS:-$(nproc)}
mingw_root=/usr/x86_64-w64-mingw32
cc=x86_64-w64-mingw32-gcc-posix
cxx=x86_64-w64-mingw32-g++-posix

say() { echo "windows-deps: $*" >&2; }
fail() { say "$*"; exit 1; }

for tool in "$cc" "$cxx" cmake curl patch flock sha256sum; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
[ -f "$mingw_root/lib/libz.a" ] || fail "$mingw_root/lib/libz.a is missing (scripts/install-deps.sh installs libz-mingw-w64-dev)"

. "$root/scripts/debian-tarballs.sh"
recipe_hash=$(
  {
    sha256sum "${BASH_SOURCE[0]}" "$root/scripts/debian-tarballs.sh" "$toolchain" | cut -d' ' -f1
    (cd "$recipe" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
    "$cc" --version
    "$cxx" --version
  } | sha256sum | cut -c1-16
)
store=$cache/windows-deps
prefix=$store/$recipe_hash
# One build of a recipe at a time; a run that waited finds the prefix the other one made.
built_once "$prefix"
for entry in "${debian_tarballs[@]}"; do
  read -r name _ <<<"$entry"
  fetch_tarball "$name" >/dev/null || fail "no tarball of $name"
done

partial=$prefix.partial
logs=$store/$recipe_hash.logs
work=$(mktemp -d "${TMPDIR:-/tmp}/parvendo-windows-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$partial" "$logs"
mkdir -p "$partial/lib/pkgconfig" "$partial/include" "$logs"
ln -s "$mingw_root/lib/libz.a" "$partial/lib/libz.a"

generator=("-G" "Unix Makefiles")
command -v ninja >/dev/null && generator=("-G" "Ninja")
launcher=()
if command -v ccache >/dev/null; then
  launcher=("-DCMAKE_C_COMPILER_LAUNCHER=ccache" "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
  # Paths relative to the temporary folder, so that the next recipe's build finds the objects.
  export CCACHE_BASEDIR=$work
fi

# Unpacks a library's tarball into $work/<name> and applies its patches from scripts/windows-deps.
unpack() {
  local name=$1 file=$2
  mkdir -p "$work/$name"
  tar -xf "$cache/downloads/$file" -C "$work/$name" --strip-components=1
  local patch_file
  for patch_file in "$recipe/$name"-*.patch; do
    [ -f "$patch_file" ] || continue
    echo "applying $(basename "$patch_file")"
    patch -d "$work/$name" -p1 --no-backup-if-mismatch < "$patch_file"
  done
}

# Configures, builds and installs the CMake project in $work/<name> with the MinGW toolchain.
cmake_install() {
  local name=$1
  shift
  cmake -S "$work/$name" -B "$work/$name-build" "${generator[@]}" "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DPARVENDO_WINDOWS_DEPS="$partial" \
    -DCMAKE_INSTALL_PREFIX="$partial" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$work/$name-build" --parallel "$jobs"
  cmake --install "$work/$name-build"
}

# Rewrites an installed .pc file for a static-only prefix: Libs gets what Libs.private and
# Requires.private named (given here as `libs`, in the order the linker needs them) and the
# private fields go; `cflags` are added to Cflags.
finish_pc() {
  local file=$partial/lib/pkgconfig/$1.pc libs=$2 cflags=${3:-}
  [ -f "$file" ] || { echo "$file was not installed"; return 1; }
  sed -i -E \
    -e '/^(Libs\.private|Requires\.private):/d' \
    -e "s|^Libs:.*|Libs: -L\${libdir} $libs|" \
    -e "s|^(Cflags:.*)$|\1 $cflags|" -e '/^(Libs|Cflags):/s/[[:space:]]+/ /g' -e 's/[[:space:]]+$//' "$file"
}

# curl's configure checks take their answers from curl-mingw-checks.cmake while the MinGW-w64
# headers are those they were found with.
build_curl() {
  local checks=$recipe/curl-mingw-checks.cmake headers answers=()
  headers=$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev 2>/dev/null || true)
  if grep -qxF "# mingw-w64-x86-64-dev: $headers" "$checks"; then
    answers=(-C "$checks")
  else
    echo "The MinGW-w64 headers are not those of $checks: configure makes every check."
  fi
  cmake_install curl "${answers[@]}" -DPICKY_COMPILER=OFF \
    -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF \
    -DHTTP_ONLY=ON -DCURL_DISABLE_LDAP=ON -DCURL_DISABLE_LDAPS=ON \
    -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBSSH=OFF \
    -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF -DUSE_NGHTTP2=OFF \
    -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DCURL_ZLIB=ON -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none
  finish_pc libcurl "-lcurl -lz -lws2_32 -lbcrypt -ladvapi32 -lcrypt32" -DCURL_STATICLIB
}

build_gumbo() {
  cp "$recipe/gumbo/CMakeLists.txt" "$work/gumbo/"
  cmake_install gumbo
  finish_pc gumbo "-lgumbo"
}

build_uchardet() {
  cmake_install uchardet -DBUILD_BINARY=OFF
  finish_pc uchardet "-luchardet -lstdc++"
}

build_pugixml() {
  cmake_install pugixml -DPUGIXML_BUILD_TESTS=OFF
  finish_pc pugixml "-lpugixml"
}

build_libzip() {
  cmake_install libzip -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=ON \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
  finish_pc libzip "-lzip -lz -lbcrypt -ladvapi32"
}

build_libxlsxwriter() {
  cmake_install libxlsxwriter -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -DUSE_SYSTEM_MINIZIP=OFF \
    -DUSE_STANDARD_TMPFILE=OFF
  finish_pc xlsxwriter "-lxlsxwriter -lz"
}

build_googletest() {
  cmake_install googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# Headers only, where Debian puts them (include/stb/), found as <stb_image.h> as on Debian. The
# program compiles the implementations it uses itself (cmake/stb_implementation.c).
build_stb() {
  mkdir -p "$partial/include/stb"
  cp "$work/stb"/stb_*.h "$partial/include/stb/"
  cat >"$partial/lib/pkgconfig/stb.pc" <<EOF
prefix=$partial
includedir=\${prefix}/include/stb

Name: stb
Description: single-file image and audio processing libraries for C/C++ (headers only)
Version: 0.0
Cflags: -I\${includedir}
EOF
}

# Header only; the fixture server compresses with zlib as Debian's build does.
build_cpp-httplib() {
  cp "$work/cpp-httplib/httplib.h" "$partial/include/"
  cat >"$partial/lib/pkgconfig/cpp-httplib.pc" <<EOF
prefix=$partial
includedir=\${prefix}/include
libdir=\${prefix}/lib

Name: cpp-httplib
Description: A C++ HTTP/HTTPS server and client library (header only)
URL: https://github.com/yhirose/cpp-httplib
Version: 0.11.4
Libs: -L\${libdir} -lz -lws2_32
Cflags: -I\${includedir} -DCPPHTTPLIB_ZLIB_SUPPORT
EOF
}

seconds_since() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }'; }

# Every library builds at once, each as a job of its own process group (so that a failure or a
# signal can end it whole), with `set -e` in force inside it and its output in its log. The
# configure step of each is serial; together they keep the cores busy.
set -m
exec 8>&2
declare -A jobs_running=()
trap 'set +m; for job in "${!jobs_running[@]}"; do kill -- -"$job" 2>/dev/null || true; done; rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
started=$EPOCHREALTIME
for entry in "${debian_tarballs[@]}"; do
  read -r name version folder file sha256 <<<"$entry"
  say "building $name $version …"
  (
    began=$EPOCHREALTIME
    unpack "$name" "$file"
    "build_$name"
    say "built $name $version in $(seconds_since "$began") s" 2>&8
  ) >"$logs/$name.log" 2>&1 &
  jobs_running[$!]="$name $version"
done
while [ ${#jobs_running[@]} -gt 0 ]; do
  if ! wait -n -p finished "${!jobs_running[@]}"; then
    read -r name version <<<"${jobs_running[$finished]}"
    unset "jobs_running[$finished]"
    say "building $name $version failed; the end of $logs/$name.log:"
    tail -n 40 "$logs/$name.log" >&2
    exit 1
  fi
  unset "jobs_running[$finished]"
done

# The installed text files (.pc, CMake packages) name the prefix by the path they were installed
# into; they are made to name the path they stay at.
grep -rlIF "$partial" "$partial" | while read -r installed; do
  sed -i "s|$partial|$prefix|g" "$installed"
done
mv "$partial" "$prefix"
say "all built in $(seconds_since "$started") s: $prefix"
echo "$prefix"
