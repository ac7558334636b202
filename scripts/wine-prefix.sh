# Sourced by the scripts that run the Windows build under Wine (windows-test.sh, windows-window.sh,
# wine-run.sh): Parvendo's own Wine prefix in the cache, and one Wine server for a whole run.
#   WINEPREFIX, WINEDEBUG  exported: the prefix, and Wine's chatter off, unless the caller set them
#   wine, wineserver       Wine's loader and server
#   wine_start NAME        makes the prefix at its first run, starts the server and Wine's own
#                          services, so that no program (and no ctest) waits on their pipes, and
#                          sets the prefix's fonts once; NAME starts what it says on standard error
#   wine_stop              ends the server wine_start started; one that was already running for the
#                          prefix (another run's) is used as it is and left running
cache=${PARVENDO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parvendo}
export WINEPREFIX=${WINEPREFIX:-$cache/wine}
export WINEDEBUG=${WINEDEBUG:--all}
wine=${PARVENDO_WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
wineserver=${PARVENDO_WINESERVER:-$(command -v wineserver || echo /usr/lib/wine/wineserver64)}
wine_server_started=

# What the window needs of Windows' fonts, which Wine lacks. Wine has no Tahoma, its default for
# dialogs, so Qt's default font would be whatever Wine takes for it; Noto Sans CJK replaces Tahoma
# and "MS Shell Dlg". Wine's Fonts folder, empty of its own, holds Noto Sans CJK as Windows' holds
# its fonts: Qt's offscreen platform reads the fonts of that folder there. Done once a prefix,
# marked by a file in it; without fonts-noto-cjk it is left for a later run.
wine_prefix_fonts() {
  local marker=$WINEPREFIX/parvendo-fonts noto=/usr/share/fonts/opentype/noto font family
  [ -f "$marker" ] && return 0
  ls "$noto"/NotoSansCJK-*.ttc >/dev/null 2>&1 || return 0
  for family in Tahoma 'MS Shell Dlg'; do
    "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$family" /d 'Noto Sans CJK TC' /f >/dev/null
  done
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  for font in "$noto"/NotoSansCJK-*.ttc; do
    ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
  done
  echo "Noto Sans CJK TC for Tahoma and MS Shell Dlg; Noto Sans CJK in C:\\windows\\Fonts" > "$marker"
}

wine_start() {
  local name=$1
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "$name: making Wine's prefix $WINEPREFIX" >&2
    WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot --init >/dev/null 2>&1
    # The server wineboot started ends once its services have, and the run's own takes over.
    "$wineserver" -w
  fi
  if "$wineserver" -p 2>/dev/null; then
    wine_server_started=1
  fi
  "$(dirname "${BASH_SOURCE[0]}")/wine-run.sh" cmd /c exit >/dev/null 2>&1 </dev/null || true
  wine_prefix_fonts
}

wine_stop() {
  if [ -n "$wine_server_started" ]; then
    "$wineserver" -k 2>/dev/null || true
  fi
}
