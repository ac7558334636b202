#!/usr/bin/env bash
# Compiles for Windows, as a syntax check with Debian's MinGW-w64 cross compiler, every translation
# unit of the Linux build in BUILD that has a Windows branch (#ifdef _WIN32) of its own or in a
# header of the project it includes, with the same include folders and flags, and names each unit.
# The third-party headers are those of Debian's -dev packages of the libraries concerned, and only
# those, gathered in BUILD/windows-check/include. Units that need Qt are named as not checked: no
# Windows build of Qt is at hand. Exits 1 when any unit does not compile.
# Usage: windows-check.sh BUILD [JOBS]
set -euo pipefail

build=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
compiler=x86_64-w64-mingw32-g++-posix
database=$build/compile_commands.json
work=$build/windows-check
headers=$work/include
multiarch=$(gcc -dumpmachine)

for tool in "$compiler" jq; do
  command -v "$tool" >/dev/null || { echo "windows-check: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
[ -f "$database" ] || { echo "windows-check: no $database; build first" >&2; exit 1; }

# The Linux headers of exactly these libraries, at the paths the sources include them by.
rm -rf "$work"
mkdir -p "$headers" "$work/units"
for package in libcurl4-openssl-dev libgumbo-dev libuchardet-dev libpugixml-dev libzip-dev libstb-dev \
               libxlsxwriter-dev libgtest-dev libgmock-dev; do
  dpkg -L "$package" | grep -E '^/usr/include/.+\.(h|hpp)$' | while read -r file; do
    relative=${file#/usr/include/}
    relative=${relative#"$multiarch"/}
    mkdir -p "$headers/$(dirname "$relative")"
    ln -sf "$file" "$headers/$relative"
  done
done

mapfile -t definitions < "$build/windows_definitions.txt"
declare -A windows_files=()
while read -r file; do
  windows_files[$root/$file]=1
done < <(git -C "$root" -c core.quotepath=off grep -l -e '_WIN32' -- '*.cpp' '*.hpp' '*.h')
windows_headers=$(printf '%s\n' "${!windows_files[@]}" | grep -E '\.(hpp|h)$' || true)

# Whether the unit `file`, compiled into `object`, has a Windows branch, by its own text or by a
# header it includes (as the object's dependency file lists them). A test counts by its own text
# only: a test that merely includes such a header may be one for POSIX systems alone.
has_windows_branch() {
  local file=$1 object=$2
  [ -n "${windows_files[$file]:-}" ] && return 0
  [[ $file == "$root/tests/"* ]] && return 1
  [ -n "$windows_headers" ] && [ -f "$object.d" ] && grep -qF "$windows_headers" "$object.d"
}

not_checked=()
count=0
while read -r file && read -r directory && read -r command; do
  [[ $file == "$root/"* && $file != "$build/"* ]] || continue
  eval "words=($command)"
  object=
  flags=()
  for ((i = 1; i < ${#words[@]}; i++)); do
    word=${words[i]}
    case $word in
      -o) object=${words[++i]}; continue ;;
      -c|-fPIC|-g|-Winvalid-pch) continue ;;
      # A suite's precompiled header was made by the Linux compiler; its sources include what it holds.
      -include) [[ ${words[i + 1]} == */cmake_pch.hxx ]] && { i=$((i + 1)); continue; } ;;
      -isystem) word=${words[++i]}; flags+=(-isystem) ;;
      -I/usr/include*) flags+=(-isystem); word=${word#-I} ;;
    esac
    case $word in
      "$file") continue ;;
      /usr/include/"$multiarch"/*) word=$headers/${word#/usr/include/"$multiarch"/} ;;
      /usr/include/*) word=$headers/${word#/usr/include/} ;;
    esac
    flags+=("$word")
  done
  [[ $object == /* ]] || object=$directory/$object
  has_windows_branch "$file" "$object" || continue
  name=${file#"$root/"}
  if [[ $command == *qt6* ]]; then
    not_checked+=("$name")
    continue
  fi
  count=$((count + 1))
  {
    printf 'cd %q\n' "$directory"
    printf 'if %q -fsyntax-only' "$compiler"
    printf ' %q' "${definitions[@]/#/-D}" -isystem "$headers" "${flags[@]}" "$file"
    printf ' 2>%q; then echo "windows-check: compiled %s"; else cat %q; echo "windows-check: FAILED %s"; exit 1; fi\n' \
      "$work/units/$count.log" "$name" "$work/units/$count.log" "$name"
  } > "$work/units/$count.sh"
done < <(jq -r '.[] | .file, .directory, .command' "$database")

status=0
find "$work/units" -name '*.sh' -print0 | sort -zV | xargs -0 -n 1 -P "$jobs" bash || status=1
for name in "${not_checked[@]}"; do
  echo "windows-check: not checked (needs Qt for Windows): $name"
done
echo "windows-check: $count units compiled for Windows with $compiler, ${#not_checked[@]} not checked"
exit $status
