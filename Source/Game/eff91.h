// Effect 91: an item picture of the versus-result menu.
#pragma once
#include "types.h"

// Picture char_ix2 + 1 of animation char_ix for item `type` of cursor
// master_id; -1 when the pool has no free work.
s32 effect_91_init(s16 master_id, s16 type, s16 target_bg, s16 char_ix, s16 char_ix2, s16 master_player);
