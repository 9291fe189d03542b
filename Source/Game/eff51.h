// Effect 51: the value of a system-direction row.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_51_init(s16 letter_type, s16 cursor_index, s16 master_player);
