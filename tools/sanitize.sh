#!/usr/bin/env bash
# Builds build-asan (the program and every test under AddressSanitizer and
# UndefinedBehaviorSanitizer, gcc, RelWithDebInfo; no benchmarks and no
# fuzzing sub-build, whose harnesses run sanitized already) and runs ctest
# there with the arguments, e.g. tools/sanitize.sh -L net. Every report stops
# the process that made it, so a test with a report fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-asan
jobs=${KS_JOBS:-$(nproc)}
# Warnings are refused by the ordinary build of the same sources; here the
# instrumentation changes gcc's flow analysis, which then warns where nothing
# is wrong (maybe-uninitialized inside the standard library's regex), so they
# are not errors.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKS_SANITIZE=ON \
  -DKS_FUZZ=OFF -DKS_BUILD_BENCH=OFF -DKS_WERROR=OFF >/dev/null
cmake --build "$build" -j"$jobs"
# A huge request answers null, as without the sanitizer (tests ask for them).
# The import tests preload a shim of their own into the program; it brings no
# allocator, so the sanitizer's runtime need not come first.
export ASAN_OPTIONS="allocator_may_return_null=1:verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/tools/sanitize.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$build"
ctest --output-on-failure -j"$jobs" "$@"
