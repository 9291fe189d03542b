// Effect 09: the fighters' small scripted scene props, one effect driven by
// 28 behaviour routines; a row of a constant table picks the routine.
#pragma once
#include "EFFECT.h"

// Rows of the props placed beside their creator: {routine, colour offset,
// x offset, y offset, priority offset, animation, animate flag, line-scroll
// flag}.
extern const s16 eff09_data2[43][8];

s32 effect_09_init(WORK *wk, s16 row);
s32 effect_09_init2(WORK *wk, s16 row);
// The steerable ball's strike spark.
s32 effect_B4_init(WORK *ball);
