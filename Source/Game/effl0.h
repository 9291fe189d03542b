// Effect L0: a copy of a work's current animation frame held a while.
#pragma once
#include "EFFECT.h"

s32 effect_L0_init(WORK *wk, s16 frames);
