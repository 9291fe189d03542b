#!/usr/bin/env bash
# A weak stand-in must go in the same change that adds the real definition:
# fail when a symbol of pending/ is also defined in the game or host layer.
set -euo pipefail
pending=$1; shift
weak=$(nm --defined-only "$pending" 2>/dev/null | awk 'NF==3 && $2 ~ /^[WVTDBR]$/ {print $3}' | sort -u)
strong=$(for lib in "$@"; do nm --defined-only "$lib" 2>/dev/null | awk 'NF==3 && $2 ~ /^[TDBRWV]$/ {print $3}'; done | sort -u)
dups=$(comm -12 <(echo "$weak") <(echo "$strong") | grep -v '^$' || true)
if [ -n "$dups" ]; then
  echo "defined both in pending/ and elsewhere (delete the stand-in):"; echo "$dups"; exit 1
fi
echo "pending: $(echo "$weak" | grep -c . || true) stand-ins, none duplicated"
