// Stage object 21, created by the stage programs.
#pragma once
#include "types.h"

// Non-zero when the effect pool is full.
s32 effect_21_init(s16 sync_index);
