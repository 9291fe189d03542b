// Effect 42: a digit of the select timer.
#pragma once
#include "types.h"

// Digit of `type` (5 to 10: 5 and 7 tens, 6 and 8 units on layer 3; 9 and
// 10 the same on layer 4), steered through its own slot; refuses in the
// trainings (returns 0, makes nothing); -1 when the pool has no free work.
s32 effect_42_init(s16 type);
void xb_effect_42_draw(struct WORK_Other *ewk);
