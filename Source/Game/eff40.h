// Effect 40: a navigation sign of the setting pages.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_40_init(s16 id, s16 type, s16 char_ix, s16 sync_bg, s16 master_player, s16 master_priority);
