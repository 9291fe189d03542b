// Effect A0: a decimal number of a menu page.
#pragma once
#include "types.h"

// Shows disp_target in `old_rno` digits (at most 3) at place pos_index from
// layer target_bg; with zero 0 leading zeros are hidden. -1 when the pool has
// no free work.
s32 effect_A0_init(s16 type, s16 disp_target, s16 pos_index, s16 old_rno, s16 zero, s16 target_bg,
                   s16 master_player);
