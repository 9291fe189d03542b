// Effect 31: a win-pose object of fighter 6.
#pragma once
#include "EFFECT.h"

s32 effect_31_init(PLW *wk);
