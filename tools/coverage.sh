#!/usr/bin/env bash
# Builds build-cov (the program and every test with gcc's coverage counters,
# optimised for debugging so that a line counted is a line as written; no
# benchmarks and no fuzzing sub-build), runs ctest there with the arguments
# (e.g. tools/coverage.sh -j8, or -L fighter), then writes the reports of the
# product code (Source/, VelSDK/, bin2obj/, host/) to the folder in KS_COV_OUT
# (default build-cov/report): coverage.json (gcovr's JSON, lines and
# branches), summary.txt (lines per file) and summary-branches.txt
# (branches per file). Not run by CI.
# Counters add up over runs; KS_COV_RESET=1 clears them before the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-cov
out=${KS_COV_OUT:-$build/report}
jobs=${KS_JOBS:-$(nproc)}
# -Og keeps gcc's flow analysis of the optimised builds near enough that it
# warns where they do not (maybe-uninitialized); warnings are not errors here.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKS_COVERAGE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-Og -g -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-Og -g -DNDEBUG" \
  -DKS_FUZZ=OFF -DKS_BUILD_BENCH=OFF -DKS_WERROR=OFF >/dev/null
cmake --build "$build" -j"$jobs"
if [ "${KS_COV_RESET:-0}" = 1 ]; then
  find "$build" -name '*.gcda' -delete
fi
# A failing test still counts what it reached; the report is written either way
# and the script ends with ctest's status.
status=0
# The rebuild check builds the tree again: under coverage it would replace
# notes files whose counters the other tests are writing, so it is left out.
(cd "$build" && ctest --output-on-failure -E '^build[.]rebuild_nothing$' "$@") || status=$?
mkdir -p "$out"
filters=(--filter "$root/Source/" --filter "$root/VelSDK/" --filter "$root/bin2obj/" --filter "$root/host/")
gcovr --root "$root" --object-directory "$build" "${filters[@]}" -j "$jobs" \
  --gcov-ignore-parse-errors --json "$out/coverage.json" --txt "$out/summary.txt"
gcovr --add-tracefile "$out/coverage.json" --root "$root" -b --txt "$out/summary-branches.txt"
echo "coverage: reports in $out" >&2
exit $status
