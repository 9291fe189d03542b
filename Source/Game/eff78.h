// Stage object 78, created by the stage programs.
#pragma once
#include "types.h"

// Non-zero when the effect pool is full.
s32 effect_78_init(void);
