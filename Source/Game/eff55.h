// Stage object 55, created by the stage programs.
#pragma once
#include "types.h"

// Non-zero when the effect pool is full.
s32 effect_55_init(void);
