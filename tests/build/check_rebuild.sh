#!/usr/bin/env bash
# A second configure and build with nothing changed must do nothing: no
# compile, link or generation step. What every build runs anyway (the check
# of the globbed folders, and the fuzzing build's own build, which must
# itself find nothing to do) is all that may show.
set -euo pipefail
build=$1
cmake "$build" >/dev/null
out=$(cmake --build "$build" 2>&1)
steps=$(echo "$out" | grep -E '^\[[0-9]+/[0-9]+\] ' | sed -E 's/^\[[0-9]+\/[0-9]+\] //' |
        grep -v -x -E "Re-checking globbed directories\.\.\.|Performing build step for 'ks_fuzz'|No install step for 'ks_fuzz'|Completed 'ks_fuzz'" || true)
if [ -n "$steps" ]; then
  echo "a build with nothing changed ran:"; echo "$steps"; exit 1
fi
echo "rebuild: nothing to do"
