# Sourced by the scripts that build libraries from Debian's source tarballs into a cached prefix
# (windows-deps.sh, linux-curl.sh).
#   debian_tarballs    one line per library: name, version, pool folder, file, SHA-256; each is the
#                      original tarball of Debian 12's source package, except gumbo's: bookworm's
#                      gumbo-parser 0.10.1 tarball is gone from the mirror, so it is the next
#                      release's, 0.13.0
#   fetch_tarball NAME puts NAME's tarball in $cache/downloads unless it is there, checks it
#                      against its pin and prints its path; on failure says why on standard error
#                      and returns 1
#   built_once PREFIX  ends the script, printing PREFIX, when PREFIX is there; otherwise waits
#                      while another run builds into PREFIX's folder, ends as well if that run
#                      made PREFIX, and returns holding the folder's lock until the script ends
# The caller sets $cache (Parvendo's cache folder); $sudo is set for apt, as deb-src.sh uses it.
debian_tarballs=(
  "curl         7.88.1     c/curl              curl_7.88.1.orig.tar.gz                        cdb38b72e36bc5d33d5b8810f8018ece1baa29a8f215b4495e495ded82bbf3c7"
  "gumbo        0.13.0     g/gumbo-parser      gumbo-parser_0.13.0+dfsg.orig.tar.xz           1d01316617df9cefcd3f43235b519f606a5465a526a768734714fcc51ccb79e4"
  "uchardet     0.0.7      u/uchardet          uchardet_0.0.7.orig.tar.xz                     3fc79408ae1d84b406922fa9319ce005631c95ca0f34b205fad867e8b30e45b1"
  "pugixml      1.13       p/pugixml           pugixml_1.13.orig.tar.gz                       5c5ad5d7caeb791420408042a7d88c2c6180781bf218feca259fd9d840a888e1"
  "libzip       1.7.3      libz/libzip         libzip_1.7.3.orig.tar.xz                       a60473ffdb7b4260c08bfa19c2ccea0438edac11193c3afbbb1f17fbcf6c6132"
  "libxlsxwriter 1.1.4     libx/libxlsxwriter  libxlsxwriter_1.1.4.orig.tar.gz                b379eb35fdd9c653ebe72485b9c992f612c7ea66f732784457997d6e782f619b"
  "stb          0.0~git20220908.8b5f1f3 libs/libstb libstb_0.0~git20220908.8b5f1f3+ds.orig.tar.xz 6949c8ff9f86d982cff1b384f1301a731cbaf3b3fa4d1728c7b48a02386d31d8"
  "googletest   1.12.1     g/googletest        googletest_1.12.1.orig.tar.gz                  81964fe578e9bd7c94dfdb09c8e4d6e6759e19967e397dbea48d1c10e45d0df2"
  "cpp-httplib  0.11.4     c/cpp-httplib       cpp-httplib_0.11.4+ds.orig.tar.xz              8b1a5df569003b6a4f24c68489bbda5c64aec94697bdc9ebba5d79408b2ae7eb"
)

. "$(dirname "${BASH_SOURCE[0]}")/deb-src.sh"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

built_once() {
  local prefix=$1
  if [ -d "$prefix" ]; then
    echo "$prefix"
    exit 0
  fi
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$(dirname "$prefix")/.lock"
  flock 9
  if [ -d "$prefix" ]; then
    echo "$prefix"
    exit 0
  fi
}

fetch_tarball() {
  local wanted=$1 entry name version folder file sha256 path actual
  local mirror=http://deb.debian.org/debian
  for entry in "${debian_tarballs[@]}"; do
    read -r name version folder file sha256 <<<"$entry"
    [ "$name" = "$wanted" ] && break
    name=
  done
  [ -n "$name" ] || { echo "no Debian tarball is pinned for $wanted" >&2; return 1; }
  path=$cache/downloads/$file
  if [ ! -f "$path" ]; then
    mkdir -p "$cache/downloads"
    [ -n "${deb_src_checked:-}" ] || { ensure_deb_src || { echo "no Debian source packages to fetch from" >&2; return 1; }; deb_src_checked=1; }
    echo "downloading $file" >&2
    curl -fsSL --retry 3 -o "$path.part" "$mirror/pool/main/$folder/$file" ||
      { echo "could not download $mirror/pool/main/$folder/$file" >&2; return 1; }
    mv "$path.part" "$path"
  fi
  actual=$(sha256sum "$path" | cut -d' ' -f1)
  [ "$actual" = "$sha256" ] || {
    echo "$path has SHA-256 $actual, not the pinned $sha256: the mirror's file is not the one this recipe was made with (remove the file to download it again)" >&2
    return 1
  }
  echo "$path"
}
