#!/usr/bin/env bash
# Sets up the machine (once), then configures and builds into build/: the
# targets named (for example ksembrsxb), or everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKS_WERROR="$([ -n "${CI:-}" ] && echo ON || echo OFF)" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$root/build" -j"${KS_JOBS:-$(nproc)}" "${targets[@]}"
