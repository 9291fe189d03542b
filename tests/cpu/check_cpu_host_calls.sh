#!/usr/bin/env bash
# The CPU must play the same from the same state: none of its object files may
# call the host's clock, its random numbers or its environment.
set -euo pipefail
lib=$1
members='^(CPU|Com_|COM_|com_step|active|ACTIVE|shell|follow|passive|pass|PASS|fl_com|FL_COM)'
calls=$(nm -A -u "$lib" 2>/dev/null |
  awk -F: -v m="$members" '{ split($2, o, "."); if (o[1] ~ m) print $2 ": " $3 }' |
  awk '{ s = $NF; sub(/@.*/, "", s); if (s ~ /^(rand|random|time|clock|clock_gettime|gettimeofday|getenv|secure_getenv)$/) print }')
checked=$(ar t "$lib" | grep -cE "$members" || true)
if [ "$checked" -lt 30 ]; then echo "only $checked CPU object files found in $lib"; exit 1; fi
if [ -n "$calls" ]; then echo "host calls in the CPU:"; echo "$calls"; exit 1; fi
echo "cpu: $checked object files, no host clock, random or environment call"
