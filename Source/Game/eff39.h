// Effect 39: a side's select-screen name.
#pragma once
#include "types.h"

// Your_Char 127 follows the side's cursor, else that fighter's name; Option
// 1 also makes the name's underlay; -1 when the pool has no free work.
s32 effect_39_init(s16 PL_id, s16 dir_old, s16 Your_Char, s16 Target_BG, s16 Option);

// Name places by side, layout (Play_Type) and name picture, from the layer.
extern const s16 Name_Pos_Data[2][2][24][2];
