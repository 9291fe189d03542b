// Effect 32: a win-pose object of fighter 6.
#pragma once
#include "EFFECT.h"

s32 effect_32_init(PLW *wk);
