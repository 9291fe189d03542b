// Effect G3: a piece of a suction.
#pragma once
#include "EFFECT.h"

s32 effect_G3_init(WORK *suction, s16 side);
