// Effect 30: a win-pose object of fighter 6.
#pragma once
#include "EFFECT.h"

s32 effect_30_init(PLW *wk);
