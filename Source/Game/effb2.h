// Effect B2.
#pragma once
#include "types.h"

// Round call; sets Next_Step when finished; non-zero when the pool is full.
s32 effect_B2_init(void);
