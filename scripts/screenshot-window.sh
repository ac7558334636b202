#!/usr/bin/env bash
# Takes docs/window.png: runs the built window under Xvfb with a fresh install
# root and lets the window photograph itself. The window's developer switch
# PARVENDO_SCREENSHOT=<png path> makes it grab itself with Qt one second after
# it shows, save the picture there and close.
#
#   scripts/screenshot-window.sh [window program]
#
# The program defaults to build/bin/parvendo (no arguments opens the window).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$root/build/bin/parvendo}"
target="$root/docs/window.png"

command -v xvfb-run >/dev/null || { echo "screenshot-window: xvfb-run is missing" >&2; exit 1; }
[ -x "$program" ] || { echo "screenshot-window: no window program at $program; build it first" >&2; exit 1; }

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$(dirname "$target")"
rm -f "$target"

PARVENDO_HOME="$home/Parvendo/" PARVENDO_SCREENSHOT="$target" QT_QPA_PLATFORM=xcb \
  timeout 60 xvfb-run -a -s "-screen 0 1280x800x24" "$program"

[ -s "$target" ] || { echo "screenshot-window: the window saved no picture" >&2; exit 1; }
echo "screenshot-window: wrote $target"
