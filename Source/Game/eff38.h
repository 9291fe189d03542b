// Effect 38: a side's big select-screen portrait.
#pragma once
#include "types.h"

// Your_Char 127 follows the side's cursor, else that fighter; Play_Status 0
// the one-human layout, 1 the versus layout; -1 when the pool has no free
// work.
s32 effect_38_init(s16 PL_id, s16 dir_old, s16 Your_Char, s16 Play_Status, s16 Target_BG);

// Base places by side and layout; corrections by side, layout and picture.
extern const s16 EFF38_Base_XY[2][2][2];
extern const s16 EFF38_Correct_Data[2][2][22][2];
