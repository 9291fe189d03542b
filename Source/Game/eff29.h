// Stage object 29, created by the stage programs.
#pragma once
#include "types.h"

// Non-zero when the effect pool is full.
s32 effect_29_init(void);
