// Effect 50: an arrow beside the front super-art plate.
#pragma once
#include "EFFECT.h"
#include "types.h"

// Arrow of side PL_id: Direction 1 up, 2 down; dm_vital 0 the main arrow,
// 1 its shadow. -1 when the pool has no free work.
s32 effect_50_init(s16 PL_id, s16 Direction, s16 dm_vital);
void xb_effect_50_draw(WORK_Other *ewk);
