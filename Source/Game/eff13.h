// Effect 13: a projectile.
#pragma once
#include "EFFECT.h"

// Creates a projectile of data row `row` for its owner and enters it in the
// owner's projectile slots.
s32 effect_13_init(WORK *wk, s16 row);
// Fighter 9's orbiting stones: three (data 0) or five projectiles.
s32 set_felskiwa(PLW *wk, s16 data);
