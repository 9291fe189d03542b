// Effect D6: a petal of a burst rose.
#pragma once
#include "EFFECT.h"

// One petal at the work: heading 0-63, speed and deceleration (1/256 px)
// scaled by spread / 16.
s32 effect_D6_init(WORK *wk, s16 heading, s16 speed, s16 decel, s16 spread);
