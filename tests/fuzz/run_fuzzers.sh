#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build over their corpora, then fuzzes each
# for a while.
#
#   tests/fuzz/run_fuzzers.sh <fuzz build dir> <seconds per target> [target ...]
#
# Every input of tests/fuzz/corpus/<target>/ is run first (the seeds and the
# inputs that once broke a reader), so a regression fails at once. Inputs the
# fuzzer finds go to <build>/fuzz-work/<target>/, never into the repository;
# an input that breaks a reader is written to <build>/fuzz-crashes/ and the
# script fails. Without targets, every fuzz_* program of the build runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=$2
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/tests/fuzz/fuzz_*; do targets+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi

failed=()
mkdir -p "$build/fuzz-crashes"
for target in "${targets[@]}"; do
  work="$build/fuzz-work/$target"
  mkdir -p "$work" "$here/corpus/$target"
  echo "== fuzz_$target: ${seconds}s"
  if ! "$build/tests/fuzz/fuzz_$target" "$work" "$here/corpus/$target" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz-crashes/$target-" 2>"$build/fuzz-$target.log"; then
    failed+=("$target")
    tail -40 "$build/fuzz-$target.log"
  fi
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|INFO: seed corpus)" "$build/fuzz-$target.log" | tail -3 || true
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/fuzz-crashes)" >&2
  exit 1
fi
