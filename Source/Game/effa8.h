// Effect A8: a line of the music test.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_A8_init(s16 id, s16 dir_old, s16 sync_bg, s16 master_player, s16 cursor_index, u16 char_ix,
                   s16 pos_index);
