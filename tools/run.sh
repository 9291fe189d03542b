#!/usr/bin/env bash
# Sets up, builds and starts the game. It finds data/ and config/ beside
# itself: build/data and build/config.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh"
exec "$root/build/ksembrsxb" "$@"
