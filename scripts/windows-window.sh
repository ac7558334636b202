#!/usr/bin/env bash
# The window for Windows, built and tried here: cross-builds the window's library (libGUI.dll),
# parvendo.exe, the window's suite and its photographer with MinGW-w64 against Qt of
# scripts/windows-qt.sh and the libraries of scripts/windows-deps.sh, then under Wine
#   1. runs the window's suite (Qt's offscreen platform);
#   2. installs the build and has the installed parvendo.exe, with nothing but its own folder to
#      load from, open its window on Xvfb;
#   3. runs a job of twelve patents from the fixture GPSS server from the real window with the real
#      engine on Xvfb (tests/gui/window_photo.cpp) to its end, "完成", and keeps the window's
#      picture as docs/window-windows.png.
# Qt's cold build takes about 45 minutes on 2 cores; a later run finds it in the cache at once.
# Usage: windows-window.sh WINDOWS_BUILD [JOBS] [WERROR]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
werror=${3:-OFF}
picture=$root/docs/window-windows.png
. "$root/scripts/wine-prefix.sh"
. "$root/scripts/windows-build.sh"

say() { echo "windows-window: $*" >&2; }

# Xvfb for the window, xwininfo to see it shown, and a Chinese font for its words.
packages=(xvfb x11-utils fonts-noto-cjk)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >&2
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# A Unix path as Wine's programs name it.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

started=$SECONDS
qt=$(bash "$root/scripts/windows-qt.sh")
deps=$(bash "$root/scripts/windows-deps.sh")

# One X server of our own on a free display, and one Wine server, for the whole run.
display_server=
stop() {
  wine_stop
  if [ -n "$display_server" ]; then
    kill "$display_server" 2>/dev/null || true
  fi
}
trap stop EXIT
display_file=$build/display
rm -f "$display_file"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
display_server=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
[ -s "$display_file" ] || { say "Xvfb did not start"; exit 1; }
DISPLAY=:$(cat "$display_file")
export DISPLAY
wine_start windows-window

windows_build "$build" "$jobs" "$werror" "$deps" "$qt" GUI parvendo gui_tests window_photo
say "cross-built in $((SECONDS - started)) s"

status=0
say "the window's suite under Wine"
(cd "$build/tests/gui" && ctest --output-on-failure -j "$jobs") || status=1

# The installed program: Qt's DLLs and plugins and the compiler's runtime beside it, and nothing
# of the build on Wine's DLL path. Its window shows as an X window named by its title.
say "the installed parvendo.exe opens its window"
installed=$build/installed
rm -rf "$installed" "$build/window-home"
cmake --install "$build" --prefix "$installed" >/dev/null
mkdir -p "$build/window-home"
(cd "$installed" && exec env PARVENDO_HOME="$(windows_path "$build/window-home/")" \
   WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" ./parvendo.exe >"$build/window-run.log" 2>&1) &
program=$!
shown=
for _ in $(seq 600); do
  if xwininfo -root -tree 2>/dev/null | grep -qF '"Parvendo"'; then
    shown=1
    break
  fi
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
if [ -n "$shown" ]; then
  say "the installed program showed its window"
else
  say "the installed program showed no window; its output:"
  cat "$build/window-run.log" >&2
  status=1
fi

say "a job from the window to its end, photographed"
rm -f "$build/window-windows.png"
if (cd "$build/tests" && timeout 120 "$root/scripts/wine-run.sh" --dll-folder "$build/bin" ./window_photo.exe --finished \
      "$(windows_path "$build/window-windows.png")" >"$build/window-photo.log" 2>&1) &&
   [ -s "$build/window-windows.png" ]; then
  mkdir -p "$(dirname "$picture")"
  cp "$build/window-windows.png" "$picture"
  say "wrote $picture"
else
  say "the photographer saved no picture; its output:"
  tail -20 "$build/window-photo.log" >&2
  status=1
fi

say "$((SECONDS - started)) s in all"
exit $status
