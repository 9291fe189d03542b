// Effect 93: a slide of the face board (background layer 1).
#pragma once
#include "types.h"

// Slide kind Move_Type (0 and 1 to the two-human place, 2 and 3 out of the
// way) after Time frames; -1 when the pool has no free work.
s32 effect_93_init(s16 Move_Type, s16 Time);
