#!/usr/bin/env bash
# Sets up, builds the program alone (tools/test.sh builds the tests and
# benchmarks) and starts it. It finds data/ and config/ beside itself:
# build/data and build/config.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh" ksembrsxb
# Without a display there is no window to show: run headless, as tests do.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display; starting headless" >&2
  export KS_HEADLESS="${KS_HEADLESS:-1}" SDL_VIDEO_DRIVER="${SDL_VIDEO_DRIVER:-offscreen}"
fi
exec "$root/build/ksembrsxb" "$@"
