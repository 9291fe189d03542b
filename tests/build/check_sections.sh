#!/usr/bin/env bash
# Every writable global of the game layer must lie in the game-state regions;
# nothing of the C library or the C++ runtime may.
set -euo pipefail
exe=$1; shift
# No early exit: with pipefail, nm dying of SIGPIPE would fail the check.
addr() { nm "$exe" | awk -v s="$1" '$3==s && !f {print $1; f=1}'; }
lo_d=$((16#$(addr ks_game_data_begin))); hi_d=$((16#$(addr ks_game_data_end)))
lo_b=$((16#$(addr ks_game_bss_begin))); hi_b=$((16#$(addr ks_game_bss_end)))
# Data tagged host-only on purpose (KS_PORT_DATA / KS_PORT_BSS) is allowed too.
lo_pd=$((16#$(addr ks_port_data_begin))); hi_pd=$((16#$(addr ks_port_data_end)))
lo_pb=$((16#$(addr ks_port_bss_begin))); hi_pb=$((16#$(addr ks_port_bss_end)))
in_port() { local a=$1; { [ "$a" -ge "$lo_pd" ] && [ "$a" -lt "$hi_pd" ]; } || { [ "$a" -ge "$lo_pb" ] && [ "$a" -lt "$hi_pb" ]; }; }
in_state() { local a=$1; { [ "$a" -ge "$lo_d" ] && [ "$a" -lt "$hi_d" ]; } || { [ "$a" -ge "$lo_b" ] && [ "$a" -lt "$hi_b" ]; }; }
fail=0
declare -A where
while read -r a t s; do where[$s]=$a; done < <(nm "$exe" | awk 'NF==3')
# Game-layer data.
for lib in "$@"; do
  while read -r sym; do
    a=${where[$sym]:-}
    [ -n "$a" ] || continue
    if ! in_state $((16#$a)) && ! in_port $((16#$a)); then echo "outside the game state: $sym (from $(basename "$lib"))"; fail=1; fi
  done < <(nm -g --defined-only "$lib" 2>/dev/null | awk 'NF==3 && $2 ~ /^[DBVdbv]$/ {print $3}')
done
# Named placements: buffers kept out of the state on purpose, and state that
# must never be tagged out of it.
must_port="D_00B84200 D_007C5CE0 D_00881400 D_009CA4C0"
must_state="ColorRAM colPalBuffDC colEmb_w hi_meta metamor_original"
for s in $must_port; do
  a=${where[$s]:-}
  if [ -z "$a" ] || ! in_port $((16#$a)); then echo "not host-only: $s"; fail=1; fi
done
for s in $must_state; do
  a=${where[$s]:-}
  if [ -z "$a" ] || ! in_state $((16#$a)); then echo "not in the game state: $s"; fail=1; fi
done
# Runtime data that must stay out.
while read -r a t s; do
  case $t in D|d|B|b|V|v) ;; *) continue ;; esac
  case $s in ks_*_begin|ks_*_end) continue ;; esac
  if in_state $((16#$a)); then
    case $s in
      stderr*|stdout*|stdin*|environ|__environ|optarg|optind|opterr|optopt|__dso_handle|_ZGV*|completed.*|__TMC_END__|_ZSt*|_ZNSt*|__gnu*)
        echo "runtime object inside the game state: $s"; fail=1 ;;
    esac
  fi
done < <(nm "$exe" | awk 'NF==3')
[ "$fail" -eq 0 ] && echo "sections: ok"
exit $fail
