// Effect 72: a one-shot animation made by the spawner of effect 71.
#pragma once
#include "EFFECT.h"

// One object of kind 0 (animation 9, in front) or 1 (animation 8, behind);
// -1 when the pool is full.
s32 effect_72_init(WORK *spawner, s16 kind);
