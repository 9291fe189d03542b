// Effect 64: an option value shown through a value table.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_64_init(s16 dir_old, s16 sync_bg, s16 master_player, s16 letter_type, s16 cursor_index,
                   u16 char_offset, s16 pos_index, s16 convert_id, s16 convert_id2);
