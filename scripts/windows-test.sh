#!/usr/bin/env bash
# Parvendo for Windows, built and tried here: cross-builds the engine, parvendo.exe and the suites
# with MinGW-w64 against the libraries of scripts/windows-deps.sh, runs the suites under Wine,
# then real jobs of parvendo.exe under Wine, checked from the Linux build (tests/wine).
# Wine's prefix is Parvendo's own in the cache, made at the first run.
# Usage: windows-test.sh WINDOWS_BUILD LINUX_BUILD [JOBS] [WERROR]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$1
linux_build=$(cd "$2" && pwd)
jobs=${3:-$(nproc)}
werror=${4:-OFF}
. "$root/scripts/wine-prefix.sh"
. "$root/scripts/windows-build.sh"

started=$SECONDS
prefix=$(bash "$root/scripts/windows-deps.sh")

# One Wine server for the whole run, Wine's own services up before any test starts.
wine_start windows-test
trap wine_stop EXIT

windows_build "$build" "$jobs" "$werror" "$prefix" ""
echo "windows-test: cross-built in $((SECONDS - started)) s" >&2

status=0
# A suite test that fails is run once more before it counts as failed: once in a few thousand
# starts under a loaded Wine, a program ends at once with status 1 and no output of its own (see
# wine-run.sh). A test that fails twice is a failure, and ctest's output names every test that
# needed the second run.
(cd "$build" && ctest --output-on-failure --repeat until-pass:2 -j "$jobs") || status=1
PARVENDO_WINDOWS_BUILD=$(cd "$build" && pwd) "$linux_build/tests/windows_job_tests" || status=1
echo "windows-test: $((SECONDS - started)) s in all" >&2
exit $status
