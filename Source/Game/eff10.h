// Effect 10: a text or pad-button picture in the score-screen font.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_10_init(s16 id, s16 Type, s16 Type_in_Type, s16 dir_step, s16 Death_Type, s16 pos_x, s16 pos_y);
