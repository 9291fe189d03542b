// Effect 75: a select-screen board.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_75_init(s16 dir_old, s16 ID, s16 option);
