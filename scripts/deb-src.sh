# Sourced by the scripts that build from Debian's source packages (windows-deps.sh, windows-qt.sh).
# ensure_deb_src: apt lists Debian's source packages only with a deb-src entry; when there is none,
# one is added beside each Debian deb entry (same URIs, suites, components and key), always in the
# same file, and the lists are updated. Says what it does on standard error; returns 1 when apt
# has no Debian entry to add one beside, or the update fails. Uses $sudo as the caller set it.
ensure_deb_src() {
  local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list) stanzas=(/etc/apt/sources.list.d/*.sources)
  local stanza_file=/etc/apt/sources.list.d/parvendo-deb-src.sources
  if grep -qsE '^[[:space:]]*deb-src[[:space:]]' "${lists[@]}" ||
     grep -qsiE '^Types:.*[[:space:]]deb-src([[:space:]]|$)' "${stanzas[@]}"; then
    return 0
  fi
  local entries
  entries=$(awk -v RS= -v ORS='\n\n' '
    tolower($0) ~ /(^|\n)types:[^\n]*[[:space:]]deb([[:space:]]|\n|$)/ && $0 ~ /debian\.org/ {
      out = "Types: deb-src"
      n = split($0, lines, "\n")
      for (i = 1; i <= n; i++)
        if (lines[i] ~ /^(URIs|Suites|Components|Signed-By):/) out = out "\n" lines[i]
      print out
    }' "${stanzas[@]}" 2>/dev/null || true)
  if [ -n "$entries" ]; then
    echo "adding deb-src entries to apt ($stanza_file)" >&2
    printf '%s\n' "$entries" | $sudo tee "$stanza_file" >/dev/null
  else
    entries=$(sed -nE 's/^[[:space:]]*deb[[:space:]]+(.*debian\.org.*)$/deb-src \1/p' "${lists[@]}" 2>/dev/null || true)
    [ -n "$entries" ] || { echo "apt has no Debian deb entry to add a deb-src entry beside" >&2; return 1; }
    echo "adding deb-src entries to apt (${stanza_file%.sources}.list)" >&2
    printf '%s\n' "$entries" | $sudo tee "${stanza_file%.sources}.list" >/dev/null
  fi
  $sudo apt-get update -qq >&2 || { echo "apt-get update failed" >&2; return 1; }
}
