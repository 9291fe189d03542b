// Effect 35.
#pragma once
#include "types.h"

// Bonus-game result picture; sets Next_Step when done, non-zero when the pool is full.
s32 effect_35_init(s16 wait_timer, s16 c_type);
