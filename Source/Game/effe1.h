// Effect E1: the two halves of the title logo.
#pragma once
#include "EFFECT.h"

// Half `id` (0 or 1) of the logo; 0, or -1 when the pool is full.
s32 effect_E1_init(s16 id, s16 time);
