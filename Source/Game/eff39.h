// Effect 39: a fighter's select-screen name plate.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_39_init(s16 PL_id, s16 dir_old, s16 Your_Char, s16 Play_Status, s16 option);
