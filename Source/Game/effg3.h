// Effect G3: a wind sprite of a suction.
#pragma once
#include "EFFECT.h"

// Side 0 shows right of the fighter, side 1 left; -1 when the pool is full.
s32 effect_G3_init(WORK *suction, s16 side);
