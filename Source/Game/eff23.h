// Effect 23: a text of the button-configuration page.
#pragma once
#include "types.h"

// Creates a text for player side id, steered through order slot dir_old;
// -1 when the pool has no free work.
s32 effect_23_init(s16 id, s16 dir_old, s16 sync_bg, s16 master_player, s16 letter_type, s16 cursor_index,
                   u16 char_offset, s16 pos_index, s16 type);
