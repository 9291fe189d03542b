// Effect K6: a name cover (kind 25 or 29) or a side panel (kind 31 or 35)
// of the select and versus screens.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_K6_init(s16 PL_id, s16 dir_old, s16 dm_vital, s16 Target_BG);

// Name-cover places by side, layout (Play_Type) and name picture, from the
// layer (the next-opponent screen reads them too).
extern const s16 Name_Cover_Pos_Data[2][2][24][2];
