// Effect 83: fighter 5's other win-pose object.
#pragma once
#include "EFFECT.h"

s32 effect_83_init(PLW *wk);
