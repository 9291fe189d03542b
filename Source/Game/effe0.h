// Effect E0: a candidate plate of the next-opponent choice and its number
// label.
#pragma once
#include "EFFECT.h"

extern const s16 Plate_Pos_Data_E0[1][2];

// Plate `Direction` (1 upper, 2 lower); dm_vital 1 makes its label; Pos_Type
// the row of Plate_Pos_Data_E0. -1 when the pool is full or an argument is
// outside its range.
s32 effect_E0_init(s16 Direction, s16 dm_vital, s16 Pos_Type);
void effect_E0_move(WORK_Other *wk);
// The plate's animation for where the cursor is.
void Setup_Char_E0(WORK *w);
