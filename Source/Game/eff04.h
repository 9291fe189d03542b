// Effect 04: the item cursor of the menus.
#pragma once
#include "types.h"

// Creates the cursor of cursor set cg_type in kill group Death_Type at depth
// priority; -1 when the pool has no free work.
s32 effect_04_init(s16 Death_Type, s16 cg_type, s16 sync_bg, s16 priority);
