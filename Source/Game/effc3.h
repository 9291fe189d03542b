// Effect C3: one of the seven parts of the car.
#pragma once
#include "EFFECT.h"

// Part `part` (1-7) of the car `body`, on list 1; -1 when no slot is free.
s32 effect_C3_init(WORK_Other *body, s16 part);
