#!/usr/bin/env bash
# Runs the named fuzz targets (all when none is named) of a `make fuzz` build for SECONDS each,
# on the seeds and regression cases in tests/fuzz/corpus/<target>/ (only read) and what
# earlier runs added to BUILD/fuzz-corpus/<target>/. A crashing input is saved under
# BUILD/fuzz-crashes/<target>/, its path printed, and the run fails; copy it into
# tests/fuzz/corpus/<target>/ to keep it as a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/fuzz.sh BUILD_DIR SECONDS [TARGET...]"
build=${1:?$usage}
seconds=${2:?$usage}
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(ls tests/fuzz/corpus))

failed=()
for target in "${targets[@]}"; do
  seeds="tests/fuzz/corpus/$target"
  found="$build/fuzz-corpus/$target"
  crashes="$build/fuzz-crashes/$target"
  mkdir -p "$found" "$crashes"
  echo "fuzz: $target for ${seconds} s"
  # -timeout: an input that takes this long is a runaway, reported like a crash.
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
         -artifact_prefix="$crashes/" "$found" "$seeds" > "$build/fuzz-$target.log" 2>&1; then
    tail -n 60 "$build/fuzz-$target.log"
    failed+=("$target")
  else
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/fuzz-$target.log" | sed 's/^/  /'
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${failed[*]} failed; the inputs are in $build/fuzz-crashes/"
  exit 1
fi
