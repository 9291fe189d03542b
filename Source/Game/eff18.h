// Effect 18: a system-direction row's label (a message).
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_18_init(s16 disp_index, s16 cursor_id, s16 sync_bg, s16 master_player);
