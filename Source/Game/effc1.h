// Effect C1: fighter 5's lose-pose object.
#pragma once
#include "EFFECT.h"

s32 effect_C1_init(PLW *wk);
