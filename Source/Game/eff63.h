// Effect 63: a screen-adjust value, a host display setting or the language name.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_63_init(s16 dir_old, s16 sync_bg, s16 master_player, s16 letter_type, s16 cursor_index);
