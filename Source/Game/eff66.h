// Effect 66: a menu window frame or box.
#pragma once
#include "EFFECT.h"
#include "types.h"

// Creates a window frame (picture char_ix2 + 1 of animation char_ix) or,
// with option bit 0x8000, box option & 0x3FFF; -1 when the pool has no free
// work.
s32 effect_66_init(s16 order_index, s16 id, s16 master_player, s16 target_bg, s16 char_ix, s16 char_ix2,
                   s16 option);
// Sets up an existing work as effect_66_init does.
void effect_66_setup(WORK_Other *ewk, s16 order_index, s16 id, s16 master_player, s16 target_bg, s16 char_ix,
                     s16 char_ix2, s16 option);
