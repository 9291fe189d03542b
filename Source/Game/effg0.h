// Effect G0.
#pragma once
#include "types.h"

// Tally number counted into the score.
s32 effect_G0_init(s16 Order, s16 Time, u32 Score, s16 Pos_Index);
