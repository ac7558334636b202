#!/usr/bin/env bash
# Builds the libcurl the Linux build links: Debian's curl 7.88.1 source (the tarball windows-deps.sh
# builds for Windows) with the Windows build's features, HTTP and HTTPS only, gzip and deflate by
# zlib, TLS by OpenSSL here with Debian's certificates; a static, position-independent library
# that libmorlain takes in. Debian's own libcurl brings LDAP, Kerberos, SSH, RTMP and GnuTLS: 30
# more shared libraries that every start of the program loads, about 5 ms of CPU each start, even
# for a job of no patents.
# Prints the prefix's absolute path as the only line on standard output; progress goes to standard
# error, the build's log to a file in the cache; the exit status is non-zero on any failure.
#
# The prefix is <cache>/linux-curl/<recipe hash> (<cache> as in windows-deps.sh), with include/
# and lib/libcurl.a; the hash covers this script, the tarballs' pins, the compiler's and OpenSSL's
# versions: while none of them changes, a run finds the prefix and does nothing more.
#
# Environment: JOBS (parallel compile jobs, default: all cores), PARVENDO_CACHE, XDG_CACHE_HOME.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${PARVENDO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parvendo}
jobs=${JOBS:-$(nproc)}
cc=${CC:-cc}

say() { echo "linux-curl: $*" >&2; }
fail() { say "$*"; exit 1; }

for tool in "$cc" cmake curl flock sha256sum pkg-config; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
openssl=$(pkg-config --modversion openssl 2>/dev/null) || fail "OpenSSL's headers are missing (scripts/install-deps.sh installs libssl-dev)"

. "$root/scripts/debian-tarballs.sh"
recipe_hash=$(
  {
    sha256sum "${BASH_SOURCE[0]}" "$root/scripts/debian-tarballs.sh" | cut -d' ' -f1
    "$cc" --version
    echo "openssl $openssl"
  } | sha256sum | cut -c1-16
)
store=$cache/linux-curl
prefix=$store/$recipe_hash
# One build of a recipe at a time; a run that waited finds the prefix the other one made.
built_once "$prefix"
tarball=$(fetch_tarball curl) || fail "no tarball of curl"

started=$SECONDS
say "building libcurl …"
log=$store/$recipe_hash.log
work=$(mktemp -d "${TMPDIR:-/tmp}/parvendo-linux-curl.XXXXXX")
partial=$prefix.partial
trap 'rm -rf "$work" "$partial"' EXIT
generator=("-G" "Unix Makefiles")
command -v ninja >/dev/null && generator=("-G" "Ninja")
launcher=()
if command -v ccache >/dev/null; then
  launcher=("-DCMAKE_C_COMPILER_LAUNCHER=ccache")
  export CCACHE_BASEDIR=$work
fi
if ! {
  tar -xf "$tarball" -C "$work" --strip-components=1 &&
  cmake -S "$work" -B "$work/build" "${generator[@]}" "${launcher[@]}" -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_INSTALL_PREFIX="$partial" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DPICKY_COMPILER=OFF \
    -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF \
    -DHTTP_ONLY=ON -DCURL_DISABLE_LDAP=ON -DCURL_DISABLE_LDAPS=ON \
    -DCURL_USE_OPENSSL=ON -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBSSH=OFF -DCURL_USE_GSSAPI=OFF \
    -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DUSE_NGHTTP2=OFF \
    -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DCURL_ZLIB=ON \
    -DCURL_CA_BUNDLE=/etc/ssl/certs/ca-certificates.crt -DCURL_CA_PATH=/etc/ssl/certs &&
  cmake --build "$work/build" --parallel "$jobs" &&
  cmake --install "$work/build"
} >"$log" 2>&1; then
  say "building libcurl failed; the end of $log:"
  tail -n 40 "$log" >&2
  exit 1
fi
mv "$partial" "$prefix"
say "built libcurl in $((SECONDS - started)) s: $prefix"
echo "$prefix"
