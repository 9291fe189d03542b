// Effect D6: a petal.
#pragma once
#include "EFFECT.h"

s32 effect_D6_init(WORK *wk, s16 heading, s16 speed, s16 decel, s16 spread);
