#!/usr/bin/env bash
# The golden jobs (tests/golden): a fixed set of `parvendo run` jobs against the fixture GPSS
# server, whose exit statuses, output and every written file must stay byte for byte as recorded
# in tests/golden/jobs.golden. A change meant to leave what users see alone is checked with
#   scripts/golden-jobs.sh            # builds, runs the jobs, shows any difference
# and a change that alters what users see on purpose records the new outputs with
#   scripts/golden-jobs.sh record     # then review `git diff tests/golden/jobs.golden`
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake --build "$build" -j "$(nproc)" --target golden_jobs >/dev/null
golden=tests/golden/jobs.golden
if [[ ${1:-} == record ]]; then
  "$build/tests/golden_jobs" >"$golden"
  echo "recorded $(grep -c '^== job' "$golden") jobs in $golden"
  exit 0
fi
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$build/tests/golden_jobs" >"$actual"
if diff -u "$golden" "$actual"; then
  echo "golden jobs: all $(grep -c '^== job' "$golden") give the recorded bytes"
else
  echo "golden jobs: the outputs differ from $golden (above)" >&2
  exit 1
fi
