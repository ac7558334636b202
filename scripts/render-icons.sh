#!/usr/bin/env bash
# Renders the window's icons from their SVG sources into the shipped resource
# folder: the PNGs the window shows and the multi-size .ico of its title bar.
# Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
resources="$root/resources"
sources="$resources/icon_sources"

for tool in rsvg-convert icotool; do
  command -v "$tool" >/dev/null || { echo "render-icons: $tool is missing" >&2; exit 1; }
done

render() {  # source, width, height, target
  rsvg-convert --width "$2" --height "$3" --keep-aspect-ratio --output "$4" "$sources/$1"
}

# Rendered larger than shown, so the window scales them down crisply.
render logo.svg      256 256 "$resources/logo.png"
render word_mark.svg 480 120 "$resources/logo(僅文字).png"
render trash.svg     64  64  "$resources/垃圾桶.png"
render folder.svg    64  64  "$resources/資料夾.png"
render gear.svg      64  64  "$resources/設定.png"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
frames=()
for size in 16 24 32 48 64; do
  render logo.svg "$size" "$size" "$work/logo-$size.png"
  frames+=("$work/logo-$size.png")
done
# The 256-pixel frame is stored as PNG, as Windows expects for that size.
render logo.svg 256 256 "$work/logo-256.png"
icotool --create --output "$resources/logo.ico" "${frames[@]}" --raw="$work/logo-256.png"
