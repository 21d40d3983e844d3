#!/usr/bin/env bash
# Runs ctest. A failed test is run again, at most twice, only when its own output shows that
# the leak checker itself crashed ("LeakSanitizer has encountered a fatal error"), which
# happens now and then under load after the test has passed. Any other failure stands.
# usage: ctest_lsan_retry.sh <build-dir> [ctest arguments...]
set -uo pipefail
build_dir="$1"; shift
marker="LeakSanitizer has encountered a fatal error"
temp="$build_dir/Testing/Temporary"

# Names of the failed tests of the last run, one a line.
failed_tests() {
  [ -f "$temp/LastTestsFailed.log" ] && sed -n 's/^[0-9]*:\(.*\)$/\1/p' "$temp/LastTestsFailed.log"
}

# Names of the tests of the last run whose output holds the marker. LastTest.log keeps each
# test's output whole between its "n/N Test: name" line and the next one.
crashed_checker_tests() {
  awk -v marker="$marker" '
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name) }
    index($0, marker) && name != "" { print name }' "$temp/LastTest.log" | sort -u
}

run() {
  rm -f "$temp/LastTestsFailed.log"
  ctest --test-dir "$build_dir" --output-on-failure "$@"
}

run "$@" && exit 0
for attempt in 1 2; do
  mapfile -t failed < <(failed_tests)
  [ ${#failed[@]} -gt 0 ] || exit 1   # ctest failed without a failed test: stands
  crashed="$(crashed_checker_tests)"
  for name in "${failed[@]}"; do
    if ! grep -qxF -- "$name" <<<"$crashed"; then
      echo "ctest_lsan_retry: $name failed on its own; no rerun" >&2
      exit 1
    fi
  done
  echo "ctest_lsan_retry: the leak checker crashed in: ${failed[*]}; rerun $attempt of 2" >&2
  # Exact names: the regex metacharacters of a test name are escaped.
  regex="^($(printf '%s\n' "${failed[@]}" | sed 's/[][\.*^$+?(){}|/]/\\&/g' | paste -sd'|'))\$"
  run -R "$regex" && exit 0
done
exit 1
