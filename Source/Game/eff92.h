// Effect 92.
#pragma once
#include "types.h"

// Round-win mark of a side.
s32 effect_92_init(s16 PL_id, s16 win_number);
