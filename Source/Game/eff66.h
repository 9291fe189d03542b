// Effect 66: the menu window frame.
#pragma once
#include "types.h"

// Creates a window frame (the pause passes 138, 9, 2, 7, -1, -1, -16380);
// -1 when the pool has no free work.
s32 effect_66_init(s16 order_index, s16 id, s16 master_player, s16 target_bg, s16 char_ix, s16 char_ix2,
                   s16 option);
