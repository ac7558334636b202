#!/usr/bin/env bash
# Runs the named tests of a GoogleTest program as the user "nobody": tests of
# permission failures skip as root, who writes into read-only folders and reads
# unreadable files, and CI runs as root. The program is copied into a folder
# that nobody owns, which also holds its temporary files, so neither the build
# folder's permissions nor TMPDIR stand in the way. Every named test must pass;
# a skip fails. Exits 77 (skipped) when not root: the ordinary suite runs them.
# Usage: run_unprivileged.sh PROGRAM TEST...
set -euo pipefail

program=$1
shift
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the ordinary suite runs these tests"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
cp "$program" "$work/"
chown -R nobody "$work"
cd "$work"

filter=$(IFS=:; echo "$*")
status=0
output=$(TMPDIR="$work/tmp" setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --inh-caps=-all \
           "$work/$(basename "$program")" --gtest_filter="$filter" 2>&1) || status=$?
echo "$output"

[ "$status" -eq 0 ] || exit "$status"
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
  echo "a test skipped although it ran as nobody"
  exit 1
fi
for name in "$@"; do
  grep -q "^\[       OK \] $name " <<<"$output" || { echo "$name did not run"; exit 1; }
done
