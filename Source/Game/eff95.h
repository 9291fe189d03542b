// Effect 95: the continue screen's countdown figure, in four parts.
#pragma once
#include "EFFECT.h"

// Entries - 1 of the figure's ticking part by counter step (rows 1-6 used)
// and random column.
extern const s16 eff95_data_tbl[10][4];
// The last random pick of the figure (kept for the display tests).
extern s16 RND_95;

// Part vital_new (1, 2, 4 or 8) of the figure; -1 when the pool is full or
// the part is none of these.
s32 effect_95_init(s16 vital_new);
void effect_95_move(WORK_Other *wk);
