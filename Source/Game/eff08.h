// Effect 08.
#pragma once
#include "types.h"
#include "EFFECT.h"

// {colour, passes} of the flashing result, by row; 255 passes ends it.
extern const u8 Rewrite_Color_Data_08[2][13][2];

// Bonus score caption.
s32 effect_08_init(s16 sc_num, s16 x, s16 y, s16 atr, s16 color_type);
// The flashing both result objects share: unless Suicide[5] bit 7 frees the
// work (returns 0), steps the colour of cycle row `row` and returns 1 with
// the colour to draw in in old_rno[0].
s32 bonus_result_step(WORK *w, s16 row);
