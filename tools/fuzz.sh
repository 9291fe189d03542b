#!/usr/bin/env bash
# Runs every fuzz harness for SECONDS (default 60), KS_FUZZ_JOBS at a time
# (default half the processors), each from its seeds and what earlier runs
# kept in build/fuzz/work/<harness>. Prints the executions and the coverage
# gained per harness; a crash, hang or sanitizer report leaves its input in
# build/fuzz/work/<harness>-crash-* and makes the script fail. KS_FUZZ_BUILD
# names another fuzzing build (a copy, so that rebuilding does not disturb a
# long run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=${KS_FUZZ_JOBS:-$(( $(nproc) / 2 ))}
fuzz_build=${KS_FUZZ_BUILD:-$root/build/fuzz}
bin="$fuzz_build/tests/fuzz"
work="$fuzz_build/work"
if ! ls "$bin"/fuzz_* >/dev/null 2>&1; then
  echo "fuzz: no harnesses in $bin; build with clang present (tools/build.sh)" >&2
  exit 1
fi
mkdir -p "$work"

run_one() {
  local h=$1 seconds=$2 bin=$3 work=$4
  mkdir -p "$work/$h"
  "$bin/fuzz_$h" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=256 -rss_limit_mb=4096 \
    -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$work/$h-" \
    "$work/$h" "$bin/corpus/$h" >"$work/$h.log" 2>&1 || true
}
export -f run_one

harnesses=$(cd "$bin" && ls fuzz_* | grep -v '^fuzz_seeds$' | sed 's/^fuzz_//')
printf '%s\n' $harnesses | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$bin" "$work"

failed=0
total=0
printf '%-10s %14s %10s %10s  %s\n' harness executions cov-start cov-end result
for h in $harnesses; do
  log="$work/$h.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  start=$(sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' "$log" | head -1)
  end=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | sed 's/cov: //')
  result=ok
  if grep -qE '^==[0-9]+==ERROR|runtime error:|deadly signal|ALARM: working on the last Unit|out-of-memory|malloc\(.*\) exceeds' "$log"; then
    result="FAILED (see $log)"
    failed=1
  fi
  printf '%-10s %14s %10s %10s  %s\n' "$h" "${runs:-?}" "${start:-?}" "${end:-?}" "$result"
  total=$(( total + ${runs:-0} ))
done
echo "fuzz: $total executions in all"
exit $failed
