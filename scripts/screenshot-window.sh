#!/usr/bin/env bash
# Takes docs/window.png during a job: runs the window's photographer, built with the
# tests, under Xvfb. It opens the real window with the real engine against a fixture
# GPSS server on 127.0.0.1, presses the job button and grabs the window while the bar
# shows the fifth of twelve patents.
#
#   scripts/screenshot-window.sh [photographer]
#
# The photographer defaults to build/tests/window_photo.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$root/build/tests/window_photo}"
target="$root/docs/window.png"

command -v xvfb-run >/dev/null || { echo "screenshot-window: xvfb-run is missing" >&2; exit 1; }
[ -x "$program" ] || { echo "screenshot-window: no photographer at $program; build the tests first" >&2; exit 1; }
fc-list :lang=zh family | grep -q . || { echo "screenshot-window: no Chinese font; install fonts-noto-cjk" >&2; exit 1; }

mkdir -p "$(dirname "$target")"
rm -f "$target"

QT_QPA_PLATFORM=xcb timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" "$program" "$target" >/dev/null

[ -s "$target" ] || { echo "screenshot-window: the photographer saved no picture" >&2; exit 1; }
echo "screenshot-window: wrote $target"
