// Stage object 94, created by the stage programs.
#pragma once
#include "types.h"

// Non-zero when the effect pool is full.
s32 effect_94_init(s16 row);
