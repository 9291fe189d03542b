// Effect 38: a fighter's large select-screen portrait.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_38_init(s16 PL_id, s16 dir_old, s16 Your_Char, s16 Play_Status, s16 option);
