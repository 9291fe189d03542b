#!/usr/bin/env bash
# Installs everything a fresh Debian 12 machine lacks to build and test the
# program. Idempotent: a second run only checks and returns.
set -euo pipefail

need_root() { if [ "$(id -u)" -ne 0 ]; then echo "setup: run as root (apt-get)" >&2; exit 1; fi; }

PKGS="build-essential cmake ninja-build pkg-config git xz-utils
 libvulkan-dev mesa-vulkan-drivers glslang-tools vulkan-tools
 libgl-dev libegl-dev libgles-dev
 libopenal-dev libarchive-dev zlib1g-dev libsqlite3-dev
 libgtest-dev libgmock-dev libbenchmark-dev googletest
 xvfb xauth
 libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxfixes-dev libxi-dev
 libxss-dev libxtst-dev libxkbcommon-dev libwayland-dev wayland-protocols
 libdecor-0-dev libdrm-dev libgbm-dev libudev-dev libdbus-1-dev
 libpulse-dev libasound2-dev
 clang-14 libclang-rt-14-dev"

# The first-run screen's file dialog comes from the desktop portal; where the
# machine has none, SDL falls back to zenity.
if ! dpkg-query -W -f='${Status}' xdg-desktop-portal 2>/dev/null | grep -q "install ok installed"; then
  PKGS="$PKGS zenity"
fi

missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  need_root
  echo "setup: installing$missing" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi

# Debian 12 ships no SDL 3: build it once from the next release's source
# package. The deb-src line is derived from the machine's own Debian entry.
if ! pkg-config --exists sdl3; then
  need_root
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  uri=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    uri=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources)
  fi
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri=$(awk '$1=="deb"{for(i=2;i<=NF;i++) if($i ~ /^[a-z]+:\/\//){print $i; exit}}' /etc/apt/sources.list)
  fi
  [ -n "$uri" ] || { echo "setup: no Debian source entry to derive deb-src from" >&2; exit 1; }
  mkdir -p "$work/apt/lists/partial" "$work/apt/parts"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri trixie main" > "$work/apt/sources.list"
  cat > "$work/apt/apt.conf" <<CONF
Dir::Etc::SourceList "$work/apt/sources.list";
Dir::Etc::SourceParts "$work/apt/parts";
Dir::State::Lists "$work/apt/lists";
CONF
  export APT_CONFIG="$work/apt/apt.conf"
  apt-get update -qq
  (cd "$work" && apt-get source --download-only -qq libsdl3 >/dev/null 2>&1)
  unset APT_CONFIG
  tarball=$(ls "$work"/libsdl3_*.orig.tar.* | head -1)
  mkdir -p "$work/src"
  tar -xf "$tarball" -C "$work/src" --strip-components=1
  cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr/local -DSDL_SHARED=ON -DSDL_STATIC=OFF \
    -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF -DSDL_TEST_LIBRARY=OFF >/dev/null
  cmake --build "$work/build" -j"$(nproc)" >/dev/null
  cmake --install "$work/build" >/dev/null
  ldconfig
  echo "setup: SDL $(pkg-config --modversion sdl3) installed into /usr/local" >&2
fi
